#pragma once

#include <string>
#include <vector>

#include "content/Issue.h"

namespace velkora::tools {

/// One issue of a block file, parsed the way the game parses it.
struct Level {
  bool chalesh = false;
  int index = 0;        ///< zero-based level or challenge index
  std::string file;     ///< relative to the content folder, e.g. "game/level_2.txt"
  bool empty = false;   ///< nothing but white space between two ':'
  bool beyond = false;  ///< issue 100 or later of its block: no level index reaches it
  std::vector<std::u16string> elements;  ///< the issue split at ',', untrimmed
  content::Issue issue;                  ///< clue and de-duplicated answers
  std::vector<std::u16string> pieces;    ///< the tiles, under the split of this level
  size_t longest = 0;                    ///< length of the longest answer

  /// "game/level_2.txt: level 105 (index 104)": the number the player sees, then the index.
  std::string Where() const;
};

}  // namespace velkora::tools
