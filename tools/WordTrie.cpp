/*
 * Builds a prefix tree in one flat vector and walks it by index. Build splits the sorted words
 * into runs by next character, which gives each node a contiguous, sorted child range that Child
 * can search by halving.
 */
#include "WordTrie.h"

namespace velkora::tools {

WordTrie::WordTrie(const std::vector<std::u16string>& sorted_words) {
  nodes_.emplace_back();
  Build(sorted_words, 0, sorted_words.size(), 0, 0);
}

// words[lo, hi) all share their first `depth` characters, the path to `node`.
void WordTrie::Build(const std::vector<std::u16string>& words, size_t lo, size_t hi, size_t depth,
                     uint32_t node) {
  // In sorted order the word that ends at this node comes first. A repeat of it would stay in the
  // range and be indexed past its end.
  if (lo < hi && words[lo].size() == depth) {
    nodes_[node].word = true;
    ++lo;
  }
  std::vector<std::pair<size_t, size_t>> groups;
  for (size_t i = lo; i < hi;) {
    size_t j = i + 1;
    while (j < hi && words[j][depth] == words[i][depth]) ++j;
    groups.emplace_back(i, j);
    i = j;
  }
  uint32_t first = static_cast<uint32_t>(nodes_.size());
  nodes_[node].first = first;
  nodes_[node].count = static_cast<uint16_t>(groups.size());
  // All children are appended before any recursion; otherwise grandchildren would land between
  // them and break the contiguous range.
  for (const auto& [a, b] : groups) {
    Node child;
    child.c = words[a][depth];
    nodes_.push_back(child);
  }
  for (size_t g = 0; g < groups.size(); ++g) {
    Build(words, groups[g].first, groups[g].second, depth + 1, first + static_cast<uint32_t>(g));
  }
}

int WordTrie::Child(int node, char16_t c) const {
  const Node& n = nodes_[node];
  uint32_t lo = n.first, hi = n.first + n.count;
  while (lo < hi) {
    uint32_t mid = (lo + hi) / 2;
    if (nodes_[mid].c < c) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo < n.first + n.count && nodes_[lo].c == c ? static_cast<int>(lo) : kNone;
}

int WordTrie::Walk(int node, std::u16string_view s) const {
  for (char16_t c : s) {
    node = Child(node, c);
    // Stops here because kNone is -1 and cannot index `nodes_`.
    if (node == kNone) break;
  }
  return node;
}

}  // namespace velkora::tools
