/*
 * Listens for TCP connections, holds them to the connection caps and spreads them over the I/O
 * workers in turn. One accept is outstanding at a time: its handler asks the limiter, then posts
 * the socket to the chosen worker or refuses it, and starts the next accept. The accepting state
 * is touched by handlers of a single context and needs no lock, which is why stop() only posts to
 * that context. bind() must succeed before run() can accept.
 */
#include "service/HttpServer.h"

#include <utility>  // Asio's headers use std::exchange without including it under C++20

#include <sys/socket.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <thread>
#include <vector>

#include "service/AccessLog.h"
#include "service/ConnectionLimiter.h"
#include "service/HttpConnection.h"
#include "service/IoWorker.h"

namespace velkora::service {

namespace {

using boost::asio::ip::tcp;
using boost::system::error_code;
using Clock = std::chrono::steady_clock;

}  // namespace

// Accepts on the thread that calls run() and hands each connection to the next I/O thread.
class HttpServer::Impl {
 public:
  Impl(const ReplySource& replies, const Settings& settings)
      : settings_(settings),
        limiter_(settings.max_connections, settings.max_connections_per_client),
        access_log_(settings.access_log_fd),
        acceptor_(accept_context_),
        pause_(accept_context_) {
    // Makes at least one worker even when threads is 0, so the modulo in accept() never divides by
    // zero.
    for (std::size_t i = 0; i < std::max<std::size_t>(settings_.threads, 1); ++i) {
      workers_.push_back(std::make_unique<IoWorker>(replies, settings_, limiter_, access_log_));
    }
  }

  int bind(const std::string& host, int port, std::string& error) {
    error_code ec;
    tcp::endpoint endpoint(boost::asio::ip::make_address(host, ec),
                           static_cast<unsigned short>(port));
    if (ec) {
      tcp::resolver resolver(accept_context_);
      const auto found = resolver.resolve(host, std::to_string(port), ec);
      if (ec || found.empty()) {
        error = ec ? ec.message() : "no address";
        return -1;
      }
      endpoint = found.begin()->endpoint();
    }
    // SO_REUSEADDR only, never SO_REUSEPORT: a second copy on the port must fail to start
    // instead of sharing it silently.
    if (acceptor_.open(endpoint.protocol(), ec) ||
        acceptor_.set_option(tcp::acceptor::reuse_address(true), ec) ||
        acceptor_.bind(endpoint, ec) || acceptor_.listen(settings_.listen_backlog, ec)) {
      // The chain ends at the first step that fails, so ec names that step; its text is taken
      // before close() overwrites ec.
      error = ec.message();
      acceptor_.close(ec);
      return -1;
    }
    return acceptor_.local_endpoint(ec).port();
  }

  bool run() {
    std::vector<std::thread> threads;
    for (auto& worker : workers_) {
      threads.emplace_back([&worker] { worker->run(); });
    }
    // Queued rather than called, so a stop() made before run() is handled first: accept() then
    // sees stopped_ and starts nothing.
    boost::asio::post(accept_context_, [this] { accept(); });
    // Returns when no accept, pause or posted handler is left. The workers are stopped only then,
    // so no new connection is posted to them afterwards.
    accept_context_.run();
    for (auto& worker : workers_) {
      worker->stop();
    }
    for (auto& thread : threads) {
      thread.join();
    }
    return !failed_;
  }

  void stop() {
    // Closing the acceptor completes the pending accept with an error, and cancel() ends a waiting
    // retry; the context runs out of work and run() goes on to stop the workers.
    boost::asio::post(accept_context_, [this] {
      stopped_ = true;
      error_code ignored;
      acceptor_.close(ignored);
      pause_.cancel();
    });
  }

 private:
  void accept() {
    if (stopped_ || !acceptor_.is_open()) {
      return;
    }
    IoWorker& worker = *workers_[next_worker_];
    next_worker_ = (next_worker_ + 1) % workers_.size();
    // The socket is made on the worker's context, where its later reads and writes complete, while
    // this handler runs on the accept thread. With 3 workers the indexes go 0, 1, 2, 0.
    acceptor_.async_accept(worker.context(), [this, &worker](const error_code& ec,
                                                             tcp::socket socket) {
      // Checked before ec: the error from a closed acceptor would otherwise reach accept_failed()
      // and make run() report a failure after an orderly stop.
      if (stopped_) {
        return;
      }
      if (ec) {
        accept_failed(ec);
        return;
      }
      admit(worker, std::move(socket));
      accept();
    });
  }

  void admit(IoWorker& worker, tcp::socket socket) {
    error_code ec;
    const tcp::endpoint peer = socket.remote_endpoint(ec);
    if (ec) {
      return;  // gone already
    }
    std::string client = peer.address().to_string();
    // An admitted client holds its place until ~HttpConnection releases it under the same address
    // text.
    const ConnectionLimiter::Verdict verdict = limiter_.admit(client);
    if (verdict != ConnectionLimiter::Verdict::admitted) {
      refuse(std::move(socket), client, verdict);
      return;
    }
    // Built in the worker's context because the constructor attaches the connection to that
    // worker; the read begun by start() then keeps it alive.
    boost::asio::post(worker.context(), [&worker, socket = std::move(socket),
                                         client = std::move(client)]() mutable {
      std::make_shared<HttpConnection>(worker, std::move(socket), std::move(client))->start();
    });
  }

  // Answered 503 if the socket takes it at once, and closed: a refused client gets nothing
  // that could wait.
  void refuse(tcp::socket socket, const std::string& client, ConnectionLimiter::Verdict verdict) {
    static const std::string reply = HttpConnection::refusal(503);
    // MSG_DONTWAIT keeps a full send buffer from blocking the accept thread, and MSG_NOSIGNAL
    // turns the SIGPIPE of a departed client into an ignored error.
    [[maybe_unused]] const auto sent =
        ::send(socket.native_handle(), reply.data(), reply.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    error_code ignored;
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);

    const bool total = verdict == ConnectionLimiter::Verdict::over_total;
    Refusals& refusals = total ? over_total_ : over_client_;
    ++refusals.unreported;
    const auto now = Clock::now();
    // If 40 refusals follow a written line within its second, they are only counted; the next one
    // after that second reports 41, itself included.
    if (now - refusals.reported < std::chrono::seconds(1) || !settings_.log) {
      return;  // one line a second at most, however hard the cap is hit
    }
    std::string line =
        total ? "connection from " + client + " refused: " +
                    std::to_string(limiter_.total_limit()) +
                    " connections are open, the most at once (--max-connections)"
              : "connection from " + client + " refused: " +
                    std::to_string(limiter_.client_limit()) +
                    " connections are open from that address, the most at once "
                    "(--max-connections-per-client)";
    if (refusals.unreported > 1) {
      line += "; " + std::to_string(refusals.unreported) + " refused since the last such line";
    }
    settings_.log(line);
    refusals.reported = now;
    refusals.unreported = 0;
  }

  void accept_failed(const error_code& ec) {
    // Out of file descriptors or memory: try again shortly rather than spin or give up.
    const int code = ec.value();
    if (code == EMFILE || code == ENFILE || code == ENOBUFS || code == ENOMEM) {
      if (settings_.log && Clock::now() - last_accept_error_ > std::chrono::seconds(1)) {
        settings_.log("cannot accept connections for now: " + ec.message());
        last_accept_error_ = Clock::now();
      }
      pause_.expires_after(std::chrono::milliseconds(100));
      pause_.async_wait([this](const error_code& wait) {
        if (!wait) {
          accept();
        }
      });
      return;
    }
    if (code == ECONNABORTED || code == EPERM || code == EPROTO || code == EINTR ||
        code == EAGAIN) {
      accept();  // that one client's trouble
      return;
    }
    // Other errors start no further accept, so run() winds down as it does after stop(), but
    // returns false.
    failed_ = true;
    if (settings_.log) {
      settings_.log("accepting failed: " + ec.message());
    }
    error_code ignored;
    acceptor_.close(ignored);
  }

  struct Refusals {
    Clock::time_point reported{};
    std::size_t unreported = 0;
  };

  const Settings settings_;
  ConnectionLimiter limiter_;
  AccessLog access_log_;
  boost::asio::io_context accept_context_{1};
  tcp::acceptor acceptor_;
  boost::asio::steady_timer pause_;
  // Declared after the limiter and the log that the workers are given, so the workers are
  // destroyed first.
  std::vector<std::unique_ptr<IoWorker>> workers_;
  std::size_t next_worker_ = 0;
  bool stopped_ = false;
  bool failed_ = false;
  Refusals over_total_;
  Refusals over_client_;
  Clock::time_point last_accept_error_{};
};

HttpServer::HttpServer(const ReplySource& replies, const Settings& settings)
    : impl_(std::make_unique<Impl>(replies, settings)) {}

// Defaulted here, where Impl is complete: unique_ptr cannot delete a type that is only declared,
// as in the header.
HttpServer::~HttpServer() = default;

int HttpServer::bind(const std::string& host, int port, std::string& error) {
  return impl_->bind(host, port, error);
}

bool HttpServer::run() {
  return impl_->run();
}

void HttpServer::stop() {
  impl_->stop();
}

}  // namespace velkora::service
