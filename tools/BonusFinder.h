#pragma once

#include <string>
#include <vector>

#include "WordTrie.h"

namespace velkora::tools {

/// Finds the words a player can spell on a board besides its answers: each tile
/// used at most once, in any order, up to the longest answer's length (the game
/// clears longer typing).
class BonusFinder {
 public:
  static constexpr size_t kShortest = 2;

  explicit BonusFinder(const WordTrie& trie) : trie_(trie) {}

  /// The spellable words of `pieces` (one per tile) that are not in `answers`,
  /// shortest first, then in code-unit order.
  std::vector<std::u16string> Find(const std::vector<std::u16string>& pieces, size_t max_length,
                                   const std::vector<std::u16string>& answers) const;

 private:
  struct Search;

  const WordTrie& trie_;
};

}  // namespace velkora::tools
