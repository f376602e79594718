#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "service/ReplySource.h"

namespace velkora::service {

/// The HTTP side of the service: the game's three endpoints and /healthz for GET and HEAD,
/// 404 for any other path, 405 for any other method, every reply with `Cache-Control: no-store`
/// and a Date header, one access-log line per request. Nothing in a request is used as a file
/// name or a command: a path is only ever compared with the endpoints' own.
///
/// Event-driven (Boost.Asio, heads parsed by Boost.Beast): a few I/O threads serve every
/// connection, so a client that is slow to send or to read holds a few kilobytes, never a
/// thread. Each connection's head must arrive within its deadlines, and connections are
/// capped in total and per client address.
class HttpServer {
 public:
  struct Settings {
    std::size_t threads = 1;                   ///< I/O threads
    std::size_t max_connections = 10000;       ///< open at once; further ones are refused
    std::size_t max_connections_per_client = 256;  ///< open at once from one address
    std::size_t keep_alive_requests = 1000;    ///< per connection, then it is closed
    std::chrono::milliseconds keep_alive_timeout{5000};  ///< idle between requests
    std::chrono::milliseconds read_timeout{5000};   ///< longest silence inside a head
    std::chrono::milliseconds write_timeout{5000};  ///< longest a reply may take to leave
    std::chrono::milliseconds head_timeout{10000};  ///< from a head's first byte to its end
    std::size_t head_bytes = 16 * 1024;  ///< request line plus headers; beyond: 431 or 414
    int listen_backlog = 4096;
    int access_log_fd = 1;  ///< -1: no access log
    /// Lines for the operator (a cap that bites); may be empty.
    std::function<void(const std::string& line)> log;
  };

  /// Longest request line (414 beyond) and longest header line (431 beyond), line break not
  /// counted.
  static constexpr std::size_t max_line_bytes = 8192;

  /// REPLIES must outlive the server. A request is answered from the table that was current
  /// when its head had arrived.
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

  /// Safe from any thread, more than once, and before run().
  void stop();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velkora::service
