/*
 * Formats a level's position for messages, one-based number first, then the index.
 */
#include "Level.h"

namespace velkora::tools {

std::string Level::Where() const {
  return file + ": " + (chalesh ? "challenge " : "level ") + std::to_string(index + 1) +
         " (index " + std::to_string(index) + ")";
}

}  // namespace velkora::tools
