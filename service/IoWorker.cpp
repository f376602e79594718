/*
 * Runs one thread's event loop, in which connection work, log flushes, the deadline sweep and a
 * posted stop take turns as handlers, so the members they share need no lock. run() returns only
 * when the loop has nothing left to wait for: stop() drops the work guard, and whichever comes
 * last, the stop or the end of the last connection, cancels the sweep timer.
 */
#include "service/IoWorker.h"

#include <boost/asio/post.hpp>

#include "service/HttpConnection.h"

namespace velkora::service {

IoWorker::IoWorker(const ReplySource& replies, const HttpServer::Settings& settings,
                   ConnectionLimiter& limiter, const AccessLog& access_log)
    : source_(replies),
      settings_(settings),
      limiter_(limiter),
      access_log_(access_log),
      work_(context_.get_executor()),
      sweeper_(context_) {}

IoWorker::~IoWorker() {
  flush_log();
}

void IoWorker::run() {
  schedule_sweep();
  context_.run();
}

void IoWorker::stop() {
  boost::asio::post(context_, [this] {
    if (stopping_) {
      return;
    }
    stopping_ = true;
    work_.reset();
    // stop() may close a connection, and its end detaches it from the list later, never here.
    for (HttpConnection* connection : connections_) {
      connection->stop();
    }
    if (connections_.empty()) {
      sweeper_.cancel();
    }
  });
}

void IoWorker::log(const AccessLog::Entry& entry) {
  constexpr std::size_t most_per_write = 3 * 1024;  // under PIPE_BUF: a pipe keeps it whole
  // Only the first line after a flush posts a handler; later lines join the same text and leave
  // with it. If the size limit flushes sooner, the posted flush finds whatever came since, or
  // nothing.
  if (log_lines_.empty()) {
    boost::asio::post(context_, [this] { flush_log(); });
  }
  AccessLog::append(log_lines_, entry, std::time(nullptr));
  if (log_lines_.size() >= most_per_write) {
    flush_log();
  }
}

void IoWorker::flush_log() {
  if (!log_lines_.empty()) {
    access_log_.write_lines(log_lines_);
    log_lines_.clear();
  }
}

const ReplyTable& IoWorker::replies() {
  // The generation is read before the table. If a reload lands in between, a newer table is kept
  // under an older number and the next call fetches again; the other order could pin an old table.
  if (const auto generation = source_.generation(); !table_ || generation != generation_) {
    table_ = source_.current();
    generation_ = generation;
  }
  return *table_;
}

std::list<HttpConnection*>::iterator IoWorker::attach(HttpConnection& connection) {
  return connections_.insert(connections_.end(), &connection);
}

void IoWorker::detach(std::list<HttpConnection*>::iterator at) {
  connections_.erase(at);
  if (stopping_ && connections_.empty()) {
    sweeper_.cancel();
  }
}

void IoWorker::schedule_sweep() {
  sweeper_.expires_after(std::chrono::milliseconds(250));
  sweeper_.async_wait([this](const boost::system::error_code& ec) {
    // Cancelling cannot recall a handler already queued without an error, so the stop condition is
    // tested here too.
    if (ec || (stopping_ && connections_.empty())) {
      return;
    }
    const auto now = std::chrono::steady_clock::now();
    for (HttpConnection* connection : connections_) {
      connection->check_deadline(now);
    }
    schedule_sweep();
  });
}

}  // namespace velkora::service
