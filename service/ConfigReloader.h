#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "service/ReplySource.h"

namespace velkora::service {

/// Keeps the replies of the last good config file in force and reads the file again on request
/// or when it changes. Requests never wait for a reload: they take whichever table is current
/// when they start and keep it to the end.
class ConfigReloader : public ReplySource {
 public:
  using LogSink = std::function<void(const std::string& line)>;

  /// Loads FILE at once; throws ConfigError when it cannot be used.
  ConfigReloader(std::string file, LogSink log);
  ~ConfigReloader() override;

  ConfigReloader(const ConfigReloader&) = delete;
  ConfigReloader& operator=(const ConfigReloader&) = delete;

  std::uint64_t generation() const override { return generation_.load(std::memory_order_acquire); }
  std::shared_ptr<const ReplyTable> current() const override;

  /// Reads the file again and logs the outcome; WHY names the trigger in the log line.
  /// On failure the last good replies stay in force. Safe from any thread.
  bool reload(std::string_view why);

  /// Reloads when the file was replaced, resized or touched since it was last read.
  /// Returns true only when a new config came into force.
  bool reload_if_changed();

  /// Checks the file every INTERVAL on a thread of its own until stop_watching().
  void start_watching(std::chrono::milliseconds interval);
  void stop_watching();

 private:
  struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified_ns = 0;
    bool operator==(const FileStamp&) const = default;
  };
  static FileStamp stamp(const std::string& file);

  std::string file_;
  LogSink log_;
  mutable std::mutex
      current_mutex_;  // taken once per connection and per reload, so never contended
  std::shared_ptr<const ReplyTable> current_;
  std::atomic<std::uint64_t> generation_ = 0;  // raised after current_ is replaced

  std::mutex reload_mutex_;  // SIGHUP and the watcher may ask at the same moment
  FileStamp read_stamp_;     // of the last read, good or bad, so a bad file is reported once

  std::thread watcher_;
  std::mutex watch_mutex_;
  std::condition_variable watch_wake_;
  bool watch_stop_ = false;
};

}  // namespace velkora::service
