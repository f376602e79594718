/*
 * Parses the text arguments of named operations strictly.
 */
#include "engine/Operations.h"

#include <charconv>

namespace velkora::engine {

int Operations::IntArgument(const std::string& arg) {
  int value = 0;
  auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), value);
  // For "12a" from_chars gives 12 without an error, so only the end check rejects it.
  if (arg.empty() || error != std::errc() || end != arg.data() + arg.size())
    throw std::invalid_argument("\"" + arg + "\" is not a whole number");
  return value;
}

}  // namespace velkora::engine
