#pragma once

#include <utility>  // Asio's headers use std::exchange without including it under C++20

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "service/AccessLog.h"
#include "service/ConnectionLimiter.h"
#include "service/HttpServer.h"
#include "service/ReplySource.h"

namespace velkora::service {

class HttpConnection;

/// One I/O thread's event loop and the connections it serves. Everything here runs on that
/// thread except stop(), so connections need no locks. A sweep every quarter second closes
/// the connections whose deadline has passed: one timer per thread instead of one per read.
class IoWorker {
 public:
  IoWorker(const ReplySource& replies, const HttpServer::Settings& settings,
           ConnectionLimiter& limiter, const AccessLog& access_log);
  ~IoWorker();
  IoWorker(const IoWorker&) = delete;
  IoWorker& operator=(const IoWorker&) = delete;

  boost::asio::io_context& context() { return context_; }

  /// Serves until stop() and the end of the last connection.
  void run();
  /// Safe from any thread: idle connections close now, those under way when answered.
  void stop();

  // For the connections, on this worker's thread.
  const HttpServer::Settings& settings() const { return settings_; }
  ConnectionLimiter& limiter() { return limiter_; }
  /// Adds ENTRY's line to the access log, to leave with flush_log() (at the latest once
  /// this turn of the loop has run).
  void log(const AccessLog::Entry& entry);
  /// Writes the lines gathered so far in one write().
  void flush_log();
  bool stopping() const { return stopping_; }
  /// The replies in force now; a reload shows from the next call on.
  const ReplyTable& replies();
  std::list<HttpConnection*>::iterator attach(HttpConnection& connection);
  void detach(std::list<HttpConnection*>::iterator at);

 private:
  void schedule_sweep();

  const ReplySource& source_;
  const HttpServer::Settings& settings_;
  ConnectionLimiter& limiter_;
  const AccessLog& access_log_;

  // Before the context: handlers it destroys may end connections, which detach from here.
  std::list<HttpConnection*> connections_;
  std::shared_ptr<const ReplyTable> table_;
  std::uint64_t generation_ = 0;
  bool stopping_ = false;
  std::string log_lines_;

  boost::asio::io_context context_{1};
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
  boost::asio::steady_timer sweeper_;
};

}  // namespace velkora::service
