/*
 * Writing and taking share one mutex; the inner log is called after it is released, so it cannot
 * hold up Take.
 */
#include "backends/headless/RecordingLog.h"

namespace velkora::platform {

void RecordingLog::Write(std::string_view line) {
  {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
  }
  if (inner_ != nullptr) inner_->Write(line);
}

std::vector<std::string> RecordingLog::Take() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  out.swap(lines_);
  return out;
}

}  // namespace velkora::platform
