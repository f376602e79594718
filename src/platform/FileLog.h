#pragma once

#include <filesystem>
#include <mutex>

#include "platform/Log.h"

namespace velkora::platform {

/// Writes each line to stderr and appends it, with a UTC time stamp, to a file
/// (usually <data>/velkora.log). A file above 1 MiB at opening is moved to
/// "<name>.1" first, so the log never grows without bound.
class FileLog final : public Log {
 public:
  explicit FileLog(const std::filesystem::path& file, bool echo_to_stderr = true);
  ~FileLog() override;
  FileLog(const FileLog&) = delete;
  FileLog& operator=(const FileLog&) = delete;

  void Write(std::string_view line) override;

 private:
  std::mutex mutex_;
  int fd_ = -1;
  bool echo_;
};

}  // namespace velkora::platform
