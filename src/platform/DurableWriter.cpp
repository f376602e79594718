/*
 * Passes whole files from callers to a single thread. Queue adds a job and returns its ticket;
 * Work moves the front job to writing_, writes it with the mutex released and then records its
 * ticket in done_ticket_. The mutex guards the queue, writing_, the flags and the tickets. Work
 * and Flush wait on the same condition variable, so each change wakes all waiters.
 */
#include "platform/DurableWriter.h"

#include "platform/DurableFile.h"
#include "platform/Log.h"

#include <atomic>

namespace velkora::platform {

namespace {
std::atomic<DurableWriter*> g_installed{nullptr};
}

void DurableWriter::Install(DurableWriter* writer) {
  g_installed.store(writer);
}

DurableWriter* DurableWriter::installed() {
  return g_installed.load();
}

// thread_ is the last member declared, so the thread starts once the queue, mutex and flags it
// uses exist.
DurableWriter::DurableWriter(Log& log, bool held)
    : log_(log), held_(held), thread_([this] { Work(); }) {}

void DurableWriter::Hold(bool held) {
  {
    std::lock_guard lock(mutex_);
    held_ = held;
  }
  changed_.notify_all();
}

DurableWriter::~DurableWriter() {
  // Uninstalled first, so later saves are written directly instead of joining a queue that is
  // shutting down.
  if (installed() == this) Install(nullptr);
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    held_ = false;
  }
  changed_.notify_all();
  thread_.join();
}

uint64_t DurableWriter::Queue(std::filesystem::path path, std::string bytes, std::string what) {
  uint64_t ticket;
  {
    std::lock_guard lock(mutex_);
    ticket = next_ticket_++;
    // Only the last queued job may be replaced: replacing an earlier one would write
    // this file ahead of files queued between the two.
    if (!queue_.empty() && queue_.back().path == path) {
      queue_.back().bytes = std::move(bytes);
      queue_.back().what = std::move(what);
      // The replaced job's older ticket is covered too, because Written compares with >=.
      queue_.back().ticket = ticket;
    } else {
      queue_.push_back({std::move(path), std::move(bytes), std::move(what), ticket});
    }
  }
  changed_.notify_all();
  return ticket;
}

std::optional<std::string> DurableWriter::Pending(const std::filesystem::path& path) {
  std::lock_guard lock(mutex_);
  // Searched from the back, since the same path may be queued more than once and the latest copy
  // is the current one.
  for (auto it = queue_.rbegin(); it != queue_.rend(); ++it)
    if (it->path == path) return it->bytes;
  if (writing_ && writing_->path == path) return writing_->bytes;
  return std::nullopt;
}

bool DurableWriter::Written(uint64_t ticket) {
  std::lock_guard lock(mutex_);
  return done_ticket_ >= ticket;
}

uint64_t DurableWriter::last_ticket() {
  std::lock_guard lock(mutex_);
  return next_ticket_ - 1;
}

void DurableWriter::Flush() {
  std::unique_lock lock(mutex_);
  // Fixed on entry, so writes queued during the wait do not prolong it. While the writer is held,
  // unfinished tickets keep this blocked.
  uint64_t wanted = next_ticket_ - 1;
  changed_.wait(lock, [&] { return done_ticket_ >= wanted; });
}

void DurableWriter::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [&] { return stopping_ || (!held_ && !queue_.empty()); });
    if (queue_.empty()) return;  // stopping, and everything is written
    // Moved under the lock, so Pending finds the job either in the queue or here at any moment.
    writing_ = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    std::string error;
    if (!WriteFileDurably(writing_->path, writing_->bytes, &error))
      log_.Write(writing_->what + ": " + error);
    lock.lock();
    // Advances after a failed write as well, so Flush does not wait for it forever.
    done_ticket_ = writing_->ticket;
    writing_.reset();
    changed_.notify_all();
  }
}

}  // namespace velkora::platform
