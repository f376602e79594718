#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "service/ReplySource.h"

namespace velkora::service {

/// The HTTP side of the service: the game's three endpoints and /healthz for GET and HEAD,
/// 404 for any other path, 405 for any other method, every reply with `Cache-Control: no-store`
/// and a Date header, one access-log line per request. Nothing in a request is used as a file
/// name or a command: a path is only ever compared with the endpoints' own.
///
/// Each open connection holds one thread of the pool, so `threads` is the number of clients
/// served at once; further connections are accepted and wait until a thread is free.
class HttpServer {
 public:
  struct Settings {
    std::size_t threads = 256;
    std::size_t keep_alive_requests = 1000;  ///< per connection, then it is closed
    std::chrono::seconds keep_alive_timeout{5};
    std::chrono::seconds read_timeout{5};
    std::chrono::seconds write_timeout{5};
    std::chrono::seconds head_timeout{10};  ///< a request's head must be complete by then
    std::size_t head_bytes = 16 * 1024;     ///< request line plus headers; beyond: 431 or 414
    int listen_backlog = 1024;
    int access_log_fd = 1;  ///< -1: no access log
  };

  /// Longest request line (414 beyond) and longest header line (431 beyond).
  static constexpr std::size_t max_line_bytes = 8192;

  /// REPLIES must outlive the server. A request is served to its end from the table that
  /// was current when it began.
  HttpServer(const ReplySource& replies, const Settings& settings);
  ~HttpServer();

  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  /// Binds HOST:PORT; PORT 0 takes any free port. Returns the bound port, or -1 with the
  /// reason in ERROR.
  int bind(const std::string& host, int port, std::string& error);

  /// Serves until stop(). Requests under way are answered before it returns. False when
  /// the listening socket failed.
  bool run();

  /// Safe from any thread and more than once.
  void stop();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velkora::service
