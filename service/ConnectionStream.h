#pragma once

#include <httplib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace velkora::service {

/// One client connection as cpp-httplib reads and writes it, with the limits its own socket
/// stream lacks: a byte budget and a deadline for each request's head, so a client can neither
/// grow a request without end nor hold a thread by trickling it; and writes held back until the
/// reply is complete, so a small reply leaves in one segment.
class ConnectionStream final : public httplib::Stream {
 public:
  struct Limits {
    std::size_t head_bytes = 16 * 1024;             ///< request line and headers together
    std::chrono::milliseconds read_timeout{5000};   ///< longest silence within a request
    std::chrono::milliseconds write_timeout{5000};  ///< longest stall while sending
    std::chrono::milliseconds head_timeout{10000};  ///< from a request's first byte to its end
  };

  ConnectionStream(int fd, const Limits& limits);

  /// Waits up to IDLE for the next request to begin, asking STOPPING about every 100 ms
  /// whether the server is shutting down. False when the connection should end instead.
  bool wait_for_request(std::chrono::milliseconds idle, const std::function<bool()>& stopping);

  /// Starts the budget and deadline of a new request.
  void begin_request();

  bool over_budget() const { return over_budget_; }
  /// The longest line read for the current request so far, line break included.
  std::size_t longest_line() const { return std::max(longest_line_, line_); }
  bool replied() const { return bytes_out_ != bytes_out_at_begin_; }

  /// Sends everything written so far. False when the client is gone or stalled.
  bool flush();

  /// Flushes and ends the connection. When the client has sent more than was read, the
  /// sending side is shut first and the rest drained for a moment: closing a socket with
  /// unread input resets it, and the reset can destroy the last reply before it is read.
  void close();

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  using httplib::Stream::write;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return fd_; }

  const std::string& remote_ip() const { return remote_ip_; }

 private:
  bool fill();
  bool wait_for(short events, std::chrono::milliseconds timeout) const;

  int fd_;
  Limits limits_;

  std::array<char, 4096> in_{};
  std::size_t in_pos_ = 0;
  std::size_t in_len_ = 0;
  std::string out_;
  bool failed_ = false;

  std::size_t consumed_ = 0;
  std::size_t line_ = 0;
  std::size_t longest_line_ = 0;
  bool over_budget_ = false;
  std::chrono::steady_clock::time_point head_deadline_;
  std::size_t bytes_out_ = 0;
  std::size_t bytes_out_at_begin_ = 0;

  std::string remote_ip_;
  int remote_port_ = -1;
  std::string local_ip_;
  int local_port_ = -1;
};

}  // namespace velkora::service
