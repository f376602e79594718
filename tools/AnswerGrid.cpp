/*
 * Counts lines by placing answers in order, at most two to a line, and breaking when their summed
 * length passes kLineCharacters.
 */
#include "AnswerGrid.h"

namespace velkora::tools {

int AnswerGrid::Lines(const std::vector<std::u16string>& answers) {
  size_t count = 0;
  int on_line = 0;
  int line = 0;
  int last = -1;
  for (const std::u16string& answer : answers) {
    count += answer.size();
    if (count > kLineCharacters) {
      ++line;
      count = answer.size();
    } else {
      ++on_line;
    }
    last = line;
    if (on_line >= 2) {
      count = 0;
      on_line = 0;
      ++line;
    }
  }
  // `last` starts at -1, so no answers give 0, and a full pair at the end adds no blank line.
  return last + 1;
}

}  // namespace velkora::tools
