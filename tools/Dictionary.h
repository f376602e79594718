#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace velkora::tools {

/// The set of known words: Debian's hunspell word list, plus whatever the allow
/// list adds. Words are UTF-16.
class Dictionary {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/hunspell/fa_IR.dic";

  /// Reads a hunspell .dic file: an optional first line with the count, then
  /// `word/FLAGS` lines. False (with `error`) if it cannot be read.
  bool LoadHunspell(const std::filesystem::path& file, std::string* error);
  void Add(std::u16string word);
  bool Contains(std::u16string_view word) const;
  size_t Size() const { return words_.size(); }
  /// Every word once, in code-unit order.
  std::vector<std::u16string> SortedWords() const;

 private:
  std::unordered_set<std::u16string> words_;
};

}  // namespace velkora::tools
