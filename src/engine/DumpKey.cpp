#include "engine/DumpKey.h"

namespace velkora::engine {

namespace {
// A function's own static: keys are declared from other files' static initialisers.
std::vector<std::string>& Registry() {
  static std::vector<std::string> keys;
  return keys;
}
}  // namespace

DumpKey::DumpKey(std::string_view name) : name_(name) {
  Registry().push_back(name_);
}

const std::vector<std::string>& DumpKey::All() {
  return Registry();
}

}  // namespace velkora::engine
