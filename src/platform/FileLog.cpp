/*
 * Appends time-stamped lines to a file kept open for the object's lifetime and can copy them to
 * stderr. The constructor moves an oversized file away and then opens the log; Write sends each
 * line under a mutex, so lines from different threads do not mix.
 */
#include "platform/FileLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace velkora::platform {

namespace {
constexpr std::uintmax_t kRotateBytes = 1 << 20;

void WriteAll(int fd, const std::string& s) {
  size_t done = 0;
  while (done < s.size()) {
    ssize_t n = ::write(fd, s.data() + done, s.size() - done);
    if (n <= 0) return;  // a log that cannot be written must not stop the game
    done += static_cast<size_t>(n);
  }
}
}  // namespace

FileLog::FileLog(const std::filesystem::path& file, bool echo_to_stderr) : echo_(echo_to_stderr) {
  std::error_code ec;
  // On error file_size returns the largest possible value, which would pass the comparison, hence
  // the check of `ec` after it.
  if (std::filesystem::file_size(file, ec) > kRotateBytes && !ec) {
    std::filesystem::rename(file, file.string() + ".1", ec);
  }
  fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

FileLog::~FileLog() {
  if (fd_ >= 0) ::close(fd_);
}

void FileLog::Write(std::string_view line) {
  std::string text(line);
  text.push_back('\n');
  std::lock_guard lock(mutex_);
  if (echo_) WriteAll(STDERR_FILENO, text);
  // If the file could not be opened, the line still went to stderr when echoing is on.
  if (fd_ < 0) return;
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &tm);
  WriteAll(fd_, stamp + text);
}

}  // namespace velkora::platform
