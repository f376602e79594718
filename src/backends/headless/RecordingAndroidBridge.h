#pragma once

#include <vector>

#include "platform/AndroidBridge.h"

namespace velkora::platform {

/// The headless bridge: every intent and link is recorded, nothing is started.
class RecordingAndroidBridge final : public AndroidBridge {
 public:
  explicit RecordingAndroidBridge(bool development_environment = false)
      : development_(development_environment) {}

  void StartActivity(const Intent& intent) override { intents_.push_back(intent); }
  void OpenUrl(const std::string& url) override { opened_.push_back(url); }
  bool IsDevelopmentEnvironment() override { return development_; }

  /// Intents started since the previous call.
  std::vector<Intent> TakeIntents();
  /// Links opened since the previous call.
  std::vector<std::string> TakeOpened();

 private:
  bool development_;
  std::vector<Intent> intents_;
  std::vector<std::string> opened_;
};

}  // namespace velkora::platform
