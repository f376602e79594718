/*
 * Turns a finding into one report line; errors carry no prefix.
 */
#include "Finding.h"

namespace velkora::tools {

std::string Finding::Line() const {
  const char* prefix = kind == Kind::kError ? "" : kind == Kind::kWarning ? "warning: " : "note: ";
  return prefix + where + ": " + text;
}

}  // namespace velkora::tools
