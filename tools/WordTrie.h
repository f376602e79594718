#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkora::tools {

/// A read-only prefix tree over a word list, laid out flat so a walk touches a
/// few cache lines per character. Node 0 is the root.
class WordTrie {
 public:
  static constexpr int kNone = -1;

  /// `sorted_words` must be in code-unit order without repeats.
  explicit WordTrie(const std::vector<std::u16string>& sorted_words);

  int Root() const { return 0; }
  /// The node reached from `node` by `c`, or kNone.
  int Child(int node, char16_t c) const;
  /// Follows every character of `s`; kNone as soon as no word continues.
  int Walk(int node, std::u16string_view s) const;
  bool IsWord(int node) const { return nodes_[node].word; }
  size_t NodeCount() const { return nodes_.size(); }

 private:
  struct Node {
    uint32_t first = 0;  ///< index of the first child; children are contiguous and sorted
    uint16_t count = 0;
    char16_t c = 0;
    bool word = false;
  };

  void Build(const std::vector<std::u16string>& words, size_t lo, size_t hi, size_t depth,
             uint32_t node);

  std::vector<Node> nodes_;
};

}  // namespace velkora::tools
