#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TempDir.h"

namespace velkora::service::test {

/// The real velkora-service binary, started by the test with ARGS and stopped by its process
/// id. Its standard output and error go to files in a folder of its own.
class ServiceProcess {
 public:
  explicit ServiceProcess(const std::vector<std::string>& args);
  ~ServiceProcess();  ///< kills the process if the test left it running
  ServiceProcess(const ServiceProcess&) = delete;
  ServiceProcess& operator=(const ServiceProcess&) = delete;

  /// Starts velkora-service --config FILE --listen 127.0.0.1:0 plus EXTRA and waits until it
  /// names its port.
  static std::unique_ptr<ServiceProcess> listening(const std::string& config_file,
                                                   const std::vector<std::string>& extra = {});

  /// Waits for the "listening on" line; false when the process exits or TIMEOUT passes first.
  bool wait_until_listening(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  int port() const { return port_; }
  std::string url(std::string_view path) const;

  void send_signal(int signal) const;
  /// SIGTERM, then waits. Returns the exit status (128 + N when killed by signal N).
  int stop();
  /// Exit status once the process has ended, or -1 when it still runs after TIMEOUT.
  int wait_for_exit(std::chrono::milliseconds timeout);
  /// Waits until standard error holds TEXT COUNT times.
  bool wait_for_error_text(std::string_view text, std::size_t count = 1,
                           std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

  std::string standard_output() const { return TempDir::read(out_file_); }
  std::string standard_error() const { return TempDir::read(err_file_); }
  pid_t pid() const { return pid_; }

 private:
  std::unique_ptr<TempDir> folder_;
  std::string out_file_;
  std::string err_file_;
  pid_t pid_ = -1;
  int status_ = -1;
  int port_ = -1;
};

}  // namespace velkora::service::test
