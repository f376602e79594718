#pragma once

#include <string>
#include <vector>

namespace velkora::content {

/// One level as its text gives it: the clue and the answers, trimmed, each once,
/// in text order.
struct Issue {
  std::u16string clue;
  std::vector<std::u16string> answers;
};

}  // namespace velkora::content
