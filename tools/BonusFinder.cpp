/*
 * Walks a trie of words with the tiles of one board and collects the words they spell. Find counts
 * equal tiles and hands the counts to Search, whose recursion extends the typed text tile by tile;
 * Find then drops the board's answers and sorts the rest.
 */
#include "BonusFinder.h"

#include <algorithm>
#include <map>
#include <set>

namespace velkora::tools {

// Tiles with the same text are interchangeable, so the walk runs over distinct
// texts with a count left of each; that keeps repeats from multiplying the work.
struct BonusFinder::Search {
  const WordTrie& trie;
  std::vector<std::u16string> texts;
  std::vector<int> left;
  size_t max_length;
  std::u16string typed;
  std::set<std::u16string> found;

  void From(int node) {
    for (size_t t = 0; t < texts.size(); ++t) {
      if (left[t] == 0 || typed.size() + texts[t].size() > max_length) continue;
      int next = trie.Walk(node, texts[t]);
      // Dropping dead prefixes here keeps the walk from trying every tile order.
      if (next == WordTrie::kNone) continue;
      --left[t];
      typed += texts[t];
      if (trie.IsWord(next) && typed.size() >= kShortest) found.insert(typed);
      From(next);
      // Undoes the step before the next tile is tried, so typed and left end the loop as they
      // began it.
      typed.resize(typed.size() - texts[t].size());
      ++left[t];
    }
  }
};

std::vector<std::u16string> BonusFinder::Find(const std::vector<std::u16string>& pieces,
                                              size_t max_length,
                                              const std::vector<std::u16string>& answers) const {
  std::map<std::u16string, int> counts;
  for (const std::u16string& p : pieces) {
    if (!p.empty()) ++counts[p];
  }
  Search search{trie_, {}, {}, max_length, {}, {}};
  for (const auto& [text, n] : counts) {
    search.texts.push_back(text);
    search.left.push_back(n);
  }
  search.From(trie_.Root());
  std::vector<std::u16string> out;
  for (const std::u16string& w : search.found) {
    if (std::find(answers.begin(), answers.end(), w) == answers.end()) out.push_back(w);
  }
  // found is already in code-unit order; the stable sort keeps that order within each length.
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return a.size() < b.size(); });
  return out;
}

}  // namespace velkora::tools
