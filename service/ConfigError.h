#pragma once

#include <stdexcept>
#include <string>

namespace velkora::service {

/// A config file that cannot be used. what() reads "FILE:LINE: reason", without the parts
/// that are unknown (no file for text parsed from memory, no line for a key that is missing).
class ConfigError : public std::runtime_error {
 public:
  ConfigError(std::string reason, int line = 0, std::string file = {});

  const std::string& reason() const { return reason_; }
  int line() const { return line_; }  ///< 1-based; 0 when the fault has no single line
  const std::string& file() const { return file_; }

  /// The same fault, located in FILE.
  ConfigError in_file(const std::string& file) const;

 private:
  std::string reason_;
  int line_;
  std::string file_;
};

}  // namespace velkora::service
