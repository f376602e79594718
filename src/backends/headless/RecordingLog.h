#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace velkora::platform {

/// Keeps every line until taken (the driver's `log` dump key) and passes it on to an
/// optional inner log.
class RecordingLog final : public Log {
 public:
  explicit RecordingLog(Log* inner = nullptr) : inner_(inner) {}

  void Write(std::string_view line) override;
  /// The lines written since the previous call, oldest first.
  std::vector<std::string> Take();

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
  Log* inner_;
};

}  // namespace velkora::platform
