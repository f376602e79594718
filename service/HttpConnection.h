#pragma once

#include <utility>  // Asio's headers use std::exchange without including it under C++20

#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velkora::service {

class IoWorker;
class RequestHead;

/// One client connection on its worker's thread: reads heads, answers every complete one in
/// order (pipelined requests too) with one write, and keeps the connection for the next
/// request until an error, a body, "Connection: close", the request limit or a deadline ends
/// it. The pending read or write owns the connection; it ends when neither is left.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  using Clock = std::chrono::steady_clock;

  HttpConnection(IoWorker& worker, boost::asio::ip::tcp::socket socket, std::string client);
  ~HttpConnection();
  HttpConnection(const HttpConnection&) = delete;
  HttpConnection& operator=(const HttpConnection&) = delete;

  void start();
  /// Closes the connection when its deadline has passed (the worker's sweep).
  void check_deadline(Clock::time_point now);
  /// The server is stopping: close when idle, else once the request under way is answered.
  void stop();

  /// A whole error reply with "Connection: close", for a connection refused at the door.
  static std::string refusal(int status);

 private:
  enum class State { reading, writing, draining, closed };

  void read();
  void on_read(const boost::system::error_code& ec, std::size_t bytes);
  void serve();
  void answer(const RequestHead& head);
  void refuse(int status, const RequestHead* head);
  void reply(int status, std::string_view body, bool head_only, int version);
  void log(int status, std::size_t body_bytes, const RequestHead* head);
  void write();
  void on_written(const boost::system::error_code& ec);
  void finish();
  void drain();
  void close();
  void wait_until(Clock::time_point deadline) { deadline_ = deadline; }

  IoWorker& worker_;
  boost::asio::ip::tcp::socket socket_;
  const std::string client_;
  std::list<HttpConnection*>::iterator listed_;

  State state_ = State::reading;
  std::vector<char> in_;
  std::size_t in_length_ = 0;
  std::string out_;
  std::size_t requests_left_;
  bool closing_ = false;    // the last reply is written; no more requests are read
  bool drain_ = false;      // the client may still be sending: read it away before closing
  bool in_head_ = false;    // part of a head has arrived
  Clock::time_point head_started_;
  Clock::time_point head_deadline_;
  Clock::time_point deadline_;
  std::size_t drained_ = 0;
};

}  // namespace velkora::service
