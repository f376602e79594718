#pragma once

#include <chrono>
#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

namespace velkora::service {

/// One line per request:
///   2025-12-23T10:06:00Z 127.0.0.1 "GET /exploration/Velkora/GetVersion.php HTTP/1.1" 200 1 0.085
///   "curl/7.88.1"
/// time (UTC), client address, request line, status, body bytes, milliseconds spent, user agent.
/// Whatever the client sent is escaped (\xHH) and cut short, so a line stays one short ASCII line.
class AccessLog {
 public:
  struct Entry {
    std::string_view client;
    std::string_view method;  ///< empty when the request line could not be read
    std::string_view target;
    std::string_view version;
    int status = 0;
    std::size_t body_bytes = 0;
    std::chrono::nanoseconds duration{};
    std::string_view user_agent;
  };

  /// Lines go to FD (standard output in the service); -1 drops them.
  explicit AccessLog(int fd) : fd_(fd) {}

  /// Safe from any thread: each line leaves in one write(), which pipes and O_APPEND files
  /// keep whole, so no lock is needed.
  void write(const Entry& entry) const;

  /// Whole lines from format(), several at once; each write() of a few kilobytes at most
  /// stays whole in a pipe.
  void write_lines(std::string_view lines) const;

  static std::string format(const Entry& entry, std::time_t when);
  /// format(), added to the end of OUT.
  static void append(std::string& out, const Entry& entry, std::time_t when);

 private:
  int fd_;
};

}  // namespace velkora::service
