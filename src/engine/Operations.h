#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velkora::engine {

/// Public operations of a component by name; an argument, when given, is text.
class Operations {
 public:
  using Handler = std::function<void(const std::string& arg)>;
  virtual ~Operations() = default;
  virtual void Add(std::string_view name, Handler handler) = 0;
  void Add(std::string_view name, std::function<void()> handler) {
    Add(name, Handler([h = std::move(handler)](const std::string&) { h(); }));
  }
  /// The argument as a whole number; throws std::invalid_argument for anything else, which
  /// the caller reports as a bad argument.
  static int IntArgument(const std::string& arg);
};

}  // namespace velkora::engine
