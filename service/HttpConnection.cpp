#include "service/HttpConnection.h"

#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <charconv>
#include <cstring>

#include "service/HttpDate.h"
#include "service/IoWorker.h"
#include "service/RequestHead.h"

namespace velkora::service {

namespace {

using boost::system::error_code;

constexpr std::size_t first_buffer_bytes = 4096;
constexpr std::size_t replies_per_write = 16 * 1024;  // pipelined replies gathered per write
constexpr std::size_t most_drained_bytes = 256 * 1024;
constexpr std::chrono::seconds drain_time{1};
constexpr std::chrono::seconds stop_grace{1};

std::string_view status_line(int status) {
  switch (status) {
    case 200:
      return "200 OK";
    case 400:
      return "400 Bad Request";
    case 404:
      return "404 Not Found";
    case 405:
      return "405 Method Not Allowed";
    case 414:
      return "414 URI Too Long";
    case 431:
      return "431 Request Header Fields Too Large";
    case 503:
      return "503 Service Unavailable";
    default:
      return "500 Internal Server Error";
  }
}

// "Not Found\n" for 404: error bodies name the status.
std::string error_body(int status) {
  std::string body(status_line(status).substr(4));
  return body + "\n";
}

void append_reply(std::string& out, int status, std::string_view body, bool head_only,
                  std::string_view connection) {
  out += "HTTP/1.1 ";
  out += status_line(status);
  out += "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: ";
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, body.size()).ptr;
  out.append(digits, end);
  out += "\r\nDate: ";
  out += HttpDate::now();
  out += "\r\nCache-Control: no-store\r\n";
  if (status == 405) {
    out += "Allow: GET, HEAD\r\n";
  }
  if (!connection.empty()) {
    out += "Connection: ";
    out += connection;
    out += "\r\n";
  }
  out += "\r\n";
  if (!head_only) {
    out += body;
  }
}

}  // namespace

HttpConnection::HttpConnection(IoWorker& worker, boost::asio::ip::tcp::socket socket,
                               std::string client)
    : worker_(worker),
      socket_(std::move(socket)),
      client_(std::move(client)),
      requests_left_(worker.settings().keep_alive_requests) {
  listed_ = worker_.attach(*this);
}

HttpConnection::~HttpConnection() {
  worker_.detach(listed_);
  worker_.limiter().release(client_);
}

std::string HttpConnection::refusal(int status) {
  std::string out;
  append_reply(out, status, error_body(status), false, "close");
  return out;
}

void HttpConnection::start() {
  error_code ignored;
  socket_.set_option(boost::asio::ip::tcp::no_delay(true), ignored);
  in_.resize(first_buffer_bytes);
  out_.reserve(512);
  if (worker_.stopping()) {
    close();
    return;
  }
  wait_until(Clock::now() + worker_.settings().keep_alive_timeout);
  read();
}

void HttpConnection::read() {
  state_ = State::reading;
  if (in_length_ == in_.size()) {
    // A head longer than the limit is refused before the buffer grows past it.
    in_.resize(std::min(in_.size() * 2, worker_.settings().head_bytes + 1));
  }
  if (in_length_ == in_.size()) {
    refuse(431, nullptr);  // cannot happen while measure() keeps the limit; never spin on it
    in_length_ = 0;
    write();
    return;
  }
  socket_.async_read_some(
      boost::asio::buffer(in_.data() + in_length_, in_.size() - in_length_),
      [self = shared_from_this()](const error_code& ec, std::size_t bytes) {
        self->on_read(ec, bytes);
      });
}

void HttpConnection::on_read(const error_code& ec, std::size_t bytes) {
  if (state_ == State::closed) {
    return;
  }
  if (ec) {
    close();  // the client left (or reset), mid-head or between requests
    return;
  }
  in_length_ += bytes;
  serve();
}

void HttpConnection::serve() {
  const auto now = Clock::now();
  const HttpServer::Settings& settings = worker_.settings();
  std::size_t at = 0;
  while (!closing_ && at < in_length_ && out_.size() < replies_per_write) {
    if (!in_head_) {
      in_head_ = true;
      head_started_ = now;
      head_deadline_ = now + settings.head_timeout;
    }
    // Empty lines before a request line are ignored, as HTTP allows; they still count
    // against the head's deadline, so they cannot keep a connection open for ever.
    while (at < in_length_ && (in_[at] == '\r' || in_[at] == '\n')) {
      ++at;
    }
    if (at == in_length_) {
      break;
    }
    const std::string_view bytes(in_.data() + at, in_length_ - at);
    const RequestHead::Extent extent =
        RequestHead::measure(bytes, HttpServer::max_line_bytes, settings.head_bytes);
    if (extent.refusal != 0) {
      refuse(extent.refusal, nullptr);
      break;
    }
    if (extent.length == 0) {
      break;  // the rest of the head is still on its way
    }
    RequestHead head;
    if (!head.parse(bytes.substr(0, extent.length))) {
      refuse(400, nullptr);
      break;
    }
    answer(head);
    at += extent.length;
    in_head_ = false;
  }
  if (closing_) {
    at = in_length_;  // a body or the rest of a bad request: never read as a request
  }
  std::memmove(in_.data(), in_.data() + at, in_length_ - at);
  in_length_ -= at;

  if (!out_.empty()) {
    write();
  } else if (closing_) {
    finish();
  } else {
    wait_until(in_head_ ? std::min(head_deadline_, now + settings.read_timeout)
                        : now + settings.keep_alive_timeout);
    read();
  }
}

void HttpConnection::answer(const RequestHead& head) {
  if (head.version() != 10 && head.version() != 11) {
    refuse(400, &head);
    return;
  }
  const std::string_view method = head.method();
  if (method != "GET" && method != "HEAD") {
    refuse(405, &head);
    return;
  }
  --requests_left_;
  if (head.has_body()) {
    closing_ = drain_ = true;  // a body is never read, so it cannot pass for a next request
  }
  if (!head.keep_alive() || requests_left_ == 0 || worker_.stopping()) {
    closing_ = true;
  }
  static const std::string healthy = "ok\n";
  static const std::string not_found = error_body(404);
  const std::string_view path = head.path();
  int status = 200;
  const std::string* body = path == "/healthz" ? &healthy : worker_.replies().find(path);
  if (body == nullptr) {
    status = 404;
    body = &not_found;
  }
  const bool head_only = method == "HEAD";
  reply(status, *body, head_only, head.version());
  log(status, head_only ? 0 : body->size(), &head);
}

void HttpConnection::refuse(int status, const RequestHead* head) {
  closing_ = drain_ = true;
  const std::string body = error_body(status);
  reply(status, body, false, 11);
  log(status, body.size(), head);
}

void HttpConnection::reply(int status, std::string_view body, bool head_only, int version) {
  const std::string_view connection = closing_ ? "close" : version == 10 ? "keep-alive" : "";
  append_reply(out_, status, body, head_only, connection);
}

void HttpConnection::log(int status, std::size_t body_bytes, const RequestHead* head) {
  AccessLog::Entry entry{
      .client = client_,
      .status = status,
      .body_bytes = body_bytes,
      .duration = Clock::now() - head_started_,
  };
  if (head != nullptr) {
    entry.method = head->method();
    entry.target = head->target();
    entry.version = head->version_text();
    entry.user_agent = head->user_agent();
  }
  worker_.log(entry);
}

void HttpConnection::write() {
  state_ = State::writing;
  wait_until(Clock::now() + worker_.settings().write_timeout);
  // The log lines first: once a client has its reply, the request is in the log, so the log
  // keeps the order in which clients saw their replies.
  worker_.flush_log();
  boost::asio::async_write(socket_, boost::asio::buffer(out_),
                           [self = shared_from_this()](const error_code& ec, std::size_t) {
                             self->on_written(ec);
                           });
}

void HttpConnection::on_written(const error_code& ec) {
  if (state_ == State::closed) {
    return;
  }
  if (ec) {
    close();
    return;
  }
  out_.clear();
  if (closing_ || (worker_.stopping() && !in_head_ && in_length_ == 0)) {
    finish();
    return;
  }
  if (in_length_ > 0) {
    serve();  // pipelined requests that did not fit the last write, or part of the next head
    return;
  }
  wait_until(Clock::now() + worker_.settings().keep_alive_timeout);
  read();
}

void HttpConnection::finish() {
  error_code ec;
  // Closing a socket with unread input resets the connection, and the reset can destroy the
  // last reply before the client reads it: shut the sending side, read the rest away, close.
  if (drain_ || in_length_ > 0 || socket_.available(ec) > 0) {
    socket_.shutdown(boost::asio::ip::tcp::socket::shutdown_send, ec);
    state_ = State::draining;
    wait_until(Clock::now() + drain_time);
    drain();
    return;
  }
  close();
}

void HttpConnection::drain() {
  socket_.async_read_some(boost::asio::buffer(in_),
                          [self = shared_from_this()](const error_code& ec, std::size_t bytes) {
                            if (self->state_ == State::closed) {
                              return;
                            }
                            self->drained_ += bytes;
                            if (ec || self->drained_ > most_drained_bytes) {
                              self->close();
                            } else {
                              self->drain();
                            }
                          });
}

void HttpConnection::close() {
  if (state_ == State::closed) {
    return;
  }
  state_ = State::closed;
  error_code ignored;
  socket_.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
}

void HttpConnection::check_deadline(Clock::time_point now) {
  if (state_ == State::closed || now < deadline_) {
    return;
  }
  if (state_ == State::reading && in_head_ && in_length_ > 0) {
    log(408, 0, nullptr);  // a head that never ended: closed unanswered
  }
  close();
}

void HttpConnection::stop() {
  if (state_ != State::reading) {
    return;  // a reply is leaving, or the connection is ending already
  }
  if (!in_head_) {
    close();
    return;
  }
  wait_until(std::min(deadline_, Clock::now() + stop_grace));
}

}  // namespace velkora::service
