#pragma once

#include <string>
#include <vector>

namespace velkora::tools {

/// The answer rows' line breaking, as the game lays them out: a line takes at
/// most two answers and twelve characters; an answer that would overflow starts
/// a new line.
class AnswerGrid {
 public:
  static constexpr int kMaxLines = 6;
  static constexpr size_t kLineCharacters = 12;

  /// Lines taken from the top, counting any line left blank by an over-long answer.
  static int Lines(const std::vector<std::u16string>& answers);
};

}  // namespace velkora::tools
