#pragma once
// The developer log: plain lines for whoever debugs the game. The player never sees it.

#include <string_view>

namespace velkora::platform {

class Log {
 public:
  virtual ~Log() = default;
  /// One line, without its line feed. Safe to call from any thread.
  virtual void Write(std::string_view line) = 0;
};

}  // namespace velkora::platform
