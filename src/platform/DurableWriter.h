#pragma once
// Durable writes off the frame: the game hands whole files to a writer thread that
// writes them one after another, in the order they were handed over, so no frame waits
// for a flush to the disk. A file handed over again before its turn replaces the
// queued copy when nothing else was queued after it (order between files is kept).
// Reads of a file whose write is still queued see the queued bytes.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace velkora::platform {

class Log;

class DurableWriter {
 public:
  /// `held`: the thread writes nothing until Hold(false) (tests look at the queue).
  explicit DurableWriter(Log& log, bool held = false);
  /// Writes everything still queued, then stops.
  ~DurableWriter();
  DurableWriter(const DurableWriter&) = delete;
  DurableWriter& operator=(const DurableWriter&) = delete;

  /// Queues the whole new content of `path`; a failure is logged as "<what>: <reason>".
  /// Returns the write's ticket.
  uint64_t Queue(std::filesystem::path path, std::string bytes, std::string what);
  /// The newest queued content of `path`, if a write of it is still to finish.
  std::optional<std::string> Pending(const std::filesystem::path& path);
  /// True once the write with this ticket, and every one before it, is on the disk.
  bool Written(uint64_t ticket);
  /// The ticket of the last write queued (0: none yet).
  uint64_t last_ticket();
  /// Blocks until every write queued so far is on the disk (going to the background,
  /// quitting).
  void Flush();

  /// The writer that SaveFileDurably hands files to; none (writes at once) by default.
  /// The headless game installs none, so its runs stay frame-exact.
  static void Install(DurableWriter* writer);
  void Hold(bool held);
  static DurableWriter* installed();

 private:
  struct Job {
    std::filesystem::path path;
    std::string bytes;
    std::string what;
    uint64_t ticket = 0;
  };
  void Work();

  Log& log_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  std::optional<Job> writing_;  // taken off the queue, being written
  uint64_t next_ticket_ = 1;
  uint64_t done_ticket_ = 0;
  bool stopping_ = false;
  bool held_ = false;
  std::thread thread_;
};

}  // namespace velkora::platform
