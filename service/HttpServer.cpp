#include "service/HttpServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "service/AccessLog.h"
#include "service/ConnectionStream.h"
#include "service/HttpDate.h"

namespace velkora::service {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* text_plain = "text/plain; charset=utf-8";

const char* reason_phrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 413:
      return "Payload Too Large";
    case 414:
      return "URI Too Long";
    case 416:
      return "Range Not Satisfiable";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    default:
      return "Error";
  }
}

bool is_token(const std::string& text) {
  if (text.empty()) {
    return false;
  }
  for (const unsigned char c : text) {
    if (c <= 0x20 || c >= 0x7f || std::strchr("\"(),/:;<=>?@[\\]{}", c) != nullptr) {
      return false;
    }
  }
  return true;
}

// What the thread serving a connection knows about the request under way; cpp-httplib's
// handlers see only the request and the reply, so they find the rest here.
struct Exchange {
  ConnectionStream* stream = nullptr;
  std::shared_ptr<const ReplyTable> replies;
  std::uint64_t replies_generation = 0;
  Clock::time_point started;
  bool close_after = false;
};

thread_local Exchange* current_exchange = nullptr;

}  // namespace

class HttpServer::Impl : public httplib::Server {
 public:
  Impl(const ReplySource& replies, const Settings& settings)
      : replies_(replies), settings_(settings), access_log_(settings.access_log_fd) {
    limits_.head_bytes = settings.head_bytes;
    limits_.read_timeout = settings.read_timeout;
    limits_.write_timeout = settings.write_timeout;
    limits_.head_timeout = settings.head_timeout;

    set_tcp_nodelay(true);
    set_keep_alive_max_count(settings.keep_alive_requests);
    set_keep_alive_timeout(settings.keep_alive_timeout.count());
    set_read_timeout(settings.read_timeout.count());
    set_write_timeout(settings.write_timeout.count());
    set_payload_max_length(0);
    // The library's default adds SO_REUSEPORT, which would let a second copy share the
    // port silently instead of failing to start.
    set_socket_options([](socket_t sock) {
      int on = 1;
      ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    const std::size_t threads = settings.threads;
    new_task_queue = [threads] { return new httplib::ThreadPool(threads); };

    set_pre_routing_handler(
        [this](const httplib::Request& req, httplib::Response& res) { return route(req, res); });
    set_error_handler(HandlerWithResponse(explain));
    set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
      res.status = 500;
      res.set_content(std::string(reason_phrase(500)) + "\n", text_plain);
      if (current_exchange != nullptr) {
        current_exchange->close_after = true;
      }
    });
    set_post_routing_handler([](const httplib::Request&, httplib::Response& res) { finish(res); });
    set_logger(
        [this](const httplib::Request& req, const httplib::Response& res) { log(req, res); });
  }

  int bind(const std::string& host, int port, std::string& error) {
    errno = 0;
    const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    if (bound < 0) {
      error = errno != 0 ? std::strerror(errno) : "cannot bind";
      return -1;
    }
    // cpp-httplib listens with a backlog of 5, too short for a burst of new clients.
    ::listen(svr_sock_, settings_.listen_backlog);
    return bound;
  }

  // httplib::Server::stop() does nothing before listening has begun, so a stop that comes
  // early would be lost; closing the socket ourselves ends the accept loop whenever it runs.
  void close_listener() {
    const socket_t sock = svr_sock_.exchange(INVALID_SOCKET);
    if (sock != INVALID_SOCKET) {
      ::shutdown(sock, SHUT_RDWR);
      ::close(sock);
    }
  }

 private:
  // Replaces cpp-httplib's connection loop to read through ConnectionStream; each request
  // is still parsed and answered by process_request.
  bool process_and_close_socket(socket_t sock) override {
    int on = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ConnectionStream stream(sock, limits_);
    Exchange exchange;
    exchange.stream = &stream;
    current_exchange = &exchange;
    const auto stopping = [this] { return svr_sock_ == INVALID_SOCKET; };
    const auto idle =
        std::chrono::duration_cast<std::chrono::milliseconds>(settings_.keep_alive_timeout);
    const std::function<void(httplib::Request&)> setup = [](httplib::Request& req) {
      // Replies are a few bytes: compressing or slicing them only costs.
      req.headers.erase("Accept-Encoding");
      req.ranges.clear();
    };

    for (std::size_t left = settings_.keep_alive_requests; left > 0; --left) {
      if (!stream.wait_for_request(idle, stopping)) {
        break;
      }
      stream.begin_request();
      exchange.started = Clock::now();
      exchange.close_after = false;
      bool client_closes = false;
      const bool answered = process_request(stream, left == 1, client_closes, setup);
      if (!answered && stream.over_budget() && !stream.replied()) {
        reply_line_too_long(stream, exchange);
        break;
      }
      if (!answered || !stream.flush() || client_closes || exchange.close_after) {
        break;
      }
    }
    current_exchange = nullptr;
    stream.close();
    return true;
  }

  HandlerResponse route(const httplib::Request& req, httplib::Response& res) const {
    // A body is never read, so what follows it cannot be taken for the next request.
    if (const std::string length = req.get_header_value("Content-Length");
        (!length.empty() && length != "0") || req.has_header("Transfer-Encoding")) {
      current_exchange->close_after = true;
    }
    if (req.method != "GET" && req.method != "HEAD") {
      res.status = 405;
      res.set_header("Allow", "GET, HEAD");
      res.set_content(std::string(reason_phrase(405)) + "\n", text_plain);
      current_exchange->close_after = true;
      return HandlerResponse::Handled;
    }
    if (req.path == "/healthz") {
      res.set_content("ok\n", text_plain);
      return HandlerResponse::Handled;
    }
    Exchange& exchange = *current_exchange;
    if (const auto generation = replies_.generation();
        !exchange.replies || exchange.replies_generation != generation) {
      exchange.replies = replies_.current();
      exchange.replies_generation = generation;
    }
    if (const std::string* body = exchange.replies->find(req.path)) {
      res.set_content(*body, text_plain);
      return HandlerResponse::Handled;
    }
    res.status = 404;
    res.set_content(std::string(reason_phrase(404)) + "\n", text_plain);
    return HandlerResponse::Handled;
  }

  // Fills in the replies cpp-httplib makes by itself when a request cannot be read.
  static HandlerResponse explain(const httplib::Request& req, httplib::Response& res) {
    if (!res.body.empty()) {
      return HandlerResponse::Unhandled;  // one of route()'s own
    }
    Exchange& exchange = *current_exchange;
    if (res.status == 400) {
      if (exchange.stream->over_budget() || exchange.stream->longest_line() > max_line_bytes) {
        res.status = 431;
      } else if (is_token(req.method) && (req.version == "HTTP/1.1" || req.version == "HTTP/1.0")) {
        // A well-formed request line whose method cpp-httplib does not know.
        res.status = 405;
        res.set_header("Allow", "GET, HEAD");
      }
    }
    res.set_content(std::string(reason_phrase(res.status)) + "\n", text_plain);
    exchange.close_after = true;
    return HandlerResponse::Handled;
  }

  static void finish(httplib::Response& res) {
    res.set_header("Date", HttpDate::now());
    res.set_header("Cache-Control", "no-store");
    if (current_exchange->close_after) {
      res.headers.erase("Keep-Alive");
      res.set_header("Connection", "close");
    }
  }

  void log(const httplib::Request& req, const httplib::Response& res) const {
    const Exchange& exchange = *current_exchange;
    exchange.stream->flush();  // the client need not wait for the log
    const std::string agent = req.get_header_value("User-Agent");
    access_log_.write(AccessLog::Entry{
        .client = exchange.stream->remote_ip(),
        .method = req.method,
        .target = req.target,
        .version = req.version,
        .status = res.status,
        .body_bytes = req.method == "HEAD" ? 0 : res.body.size(),
        .duration = Clock::now() - exchange.started,
        .user_agent = agent,
    });
  }

  // A request line past the head budget never reaches process_request's own 414.
  void reply_line_too_long(ConnectionStream& stream, const Exchange& exchange) const {
    const std::string body = std::string(reason_phrase(414)) + "\n";
    const std::string head =
        "HTTP/1.1 414 " + std::string(reason_phrase(414)) + "\r\nContent-Type: " + text_plain +
        "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nDate: " + HttpDate::now() +
        "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
    stream.write(head);
    stream.write(body);
    access_log_.write(AccessLog::Entry{
        .client = stream.remote_ip(),
        .status = 414,
        .body_bytes = body.size(),
        .duration = Clock::now() - exchange.started,
    });
  }

  const ReplySource& replies_;
  Settings settings_;
  ConnectionStream::Limits limits_;
  AccessLog access_log_;
};

HttpServer::HttpServer(const ReplySource& replies, const Settings& settings)
    : impl_(std::make_unique<Impl>(replies, settings)) {}

HttpServer::~HttpServer() = default;

int HttpServer::bind(const std::string& host, int port, std::string& error) {
  return impl_->bind(host, port, error);
}

bool HttpServer::run() {
  return impl_->listen_after_bind();
}

void HttpServer::stop() {
  impl_->close_listener();
}

}  // namespace velkora::service
