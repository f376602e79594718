#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace velkora::service {

/// velkora-service's options. parse() throws std::invalid_argument with a one-line reason.
class CommandLine {
 public:
  std::string config_file;
  std::string host = "127.0.0.1";
  int port = 8080;  ///< 0: any free port, announced on standard error
  std::size_t threads = 0;  ///< I/O threads; 0: one per CPU
  std::size_t max_connections = 10000;
  std::size_t max_connections_per_client = 256;
  bool help = false;
  bool version = false;

  static CommandLine parse(const std::vector<std::string>& args);

  /// "HOST:PORT" or "[IPV6]:PORT" into host and port.
  void set_listen(const std::string& value);

  static std::string usage();
};

}  // namespace velkora::service
