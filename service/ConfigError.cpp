/*
 * Composes the message of a config error once, at construction, and keeps its parts so that
 * in_file() can build a new error with a file name added.
 */
#include "service/ConfigError.h"

namespace velkora::service {

namespace {

std::string describe(const std::string& reason, int line, const std::string& file) {
  std::string text;
  if (!file.empty()) {
    text += file + ":";
  }
  if (line > 0) {
    text += std::to_string(line) + ":";
  }
  if (!text.empty()) {
    text += " ";
  }
  return text + reason;
}

}  // namespace

// The base class is initialised first, so describe() reads reason and file before they are moved
// from.
ConfigError::ConfigError(std::string reason, int line, std::string file)
    : std::runtime_error(describe(reason, line, file)),
      reason_(std::move(reason)),
      line_(line),
      file_(std::move(file)) {}

ConfigError ConfigError::in_file(const std::string& file) const {
  return ConfigError(reason_, line_, file);
}

}  // namespace velkora::service
