#pragma once

#include <string>
#include <vector>

namespace velkora::service {

/// The velkora-service program: options, config, signals, the server's life.
class Service {
 public:
  /// Runs until SIGTERM or SIGINT; SIGHUP reloads the config. ARGS excludes the program
  /// name. Returns the exit status.
  static int run(const std::vector<std::string>& args);
};

}  // namespace velkora::service
