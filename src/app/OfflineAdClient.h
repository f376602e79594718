#pragma once

#include "platform/AdClient.h"

namespace velkora::app {

/// The desktop's ad client until the local ad simulator exists: every request fails
/// at once with a clear message, as an ad network without a connection would.
class OfflineAdClient final : public platform::AdClient {
 public:
  void Initialize(const std::string& app_key) override;
  void RequestAd(const std::string& zone, std::function<void(const std::string&)> on_response,
                 std::function<void(const platform::AdError&)> on_error) override;
  void ShowAd(const std::string& zone, std::function<void(const std::string&)> on_open,
              std::function<void(const std::string&)> on_close,
              std::function<void(const std::string&)> on_reward,
              std::function<void(const platform::AdError&)> on_error) override;
};

}  // namespace velkora::app
