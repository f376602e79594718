/*
 * Loads a config file into an immutable ReplyTable and puts a new table in its place when a later
 * read succeeds. Direct calls to reload() and the watcher thread's stamp checks meet at
 * reload_mutex_, so one read runs at a time. current_mutex_ covers only copying or swapping the
 * pointer, so readers do not wait while a file is parsed.
 */
#include "service/ConfigReloader.h"

#include <sys/stat.h>

#include "service/ConfigError.h"

namespace velkora::service {

ConfigReloader::ConfigReloader(std::string file, LogSink log)
    : file_(std::move(file)), log_(std::move(log)) {
  read_stamp_ = stamp(file_);
  current_ = std::make_shared<const ReplyTable>(ServiceConfig::load(file_));
}

std::shared_ptr<const ReplyTable> ConfigReloader::current() const {
  const std::lock_guard lock(current_mutex_);
  return current_;
}

ConfigReloader::~ConfigReloader() {
  stop_watching();
}

bool ConfigReloader::reload(std::string_view why) {
  const std::lock_guard lock(reload_mutex_);
  // Stamped before reading: a write that lands during the read leaves a newer stamp on the
  // file, and the next check reads it again.
  read_stamp_ = stamp(file_);
  try {
    auto replies = std::make_shared<const ReplyTable>(ServiceConfig::load(file_));
    {
      const std::lock_guard lock(current_mutex_);
      // The old table moves into replies and is let go after the inner lock ends, so destroying it
      // never holds up current().
      current_.swap(replies);
    }
    // The release store pairs with the acquire load in generation(): whoever sees the new number
    // gets this table or a later one from current().
    generation_.fetch_add(1, std::memory_order_release);
  } catch (const ConfigError& error) {
    log_("config not reloaded (" + std::string(why) + "): " + error.what() +
         "; the last good config stays in force");
    return false;
  }
  log_("config reloaded from " + file_ + " (" + std::string(why) + ")");
  return true;
}

bool ConfigReloader::reload_if_changed() {
  {
    // This lock must end before reload() is called, since reload() takes the same non-recursive
    // mutex.
    const std::lock_guard lock(reload_mutex_);
    if (stamp(file_) == read_stamp_) {
      return false;
    }
  }
  return reload("file changed");
}

void ConfigReloader::start_watching(std::chrono::milliseconds interval) {
  // Joins an earlier watcher first; assigning to a thread that is still joinable ends the process.
  stop_watching();
  watch_stop_ = false;
  watcher_ = std::thread([this, interval] {
    std::unique_lock lock(watch_mutex_);
    // False means the interval passed and the file is due for a check; true means a stop was asked
    // for, which also cuts the wait short.
    while (!watch_wake_.wait_for(lock, interval, [this] { return watch_stop_; })) {
      // Unlocked during the check, so stop_watching() can set its flag while a reload runs.
      lock.unlock();
      reload_if_changed();
      lock.lock();
    }
  });
}

void ConfigReloader::stop_watching() {
  if (!watcher_.joinable()) {
    return;
  }
  {
    const std::lock_guard lock(watch_mutex_);
    watch_stop_ = true;
  }
  watch_wake_.notify_all();
  watcher_.join();
}

ConfigReloader::FileStamp ConfigReloader::stamp(const std::string& file) {
  struct stat info {};
  // A missing file yields the default stamp, so its removal and its return both count as changes.
  if (::stat(file.c_str(), &info) != 0) {
    return {};
  }
  return FileStamp{
      .exists = true,
      .device = static_cast<std::uint64_t>(info.st_dev),
      .inode = static_cast<std::uint64_t>(info.st_ino),
      .size = static_cast<std::int64_t>(info.st_size),
      .modified_ns =
          static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
  };
}

}  // namespace velkora::service
