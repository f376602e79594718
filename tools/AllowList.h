#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velkora::tools {

/// content/allow.txt: answers that the dictionary lacks (proper names, numerals,
/// compounds), one per line as `word<TAB>reason`.
class AllowList {
 public:
  struct Entry {
    std::u16string word;
    std::string reason;
    int line = 0;  ///< 1-based
  };

  /// A missing file is an empty list. Malformed lines go to `problems` as
  /// "line N: why" and are left out.
  static AllowList Load(const std::filesystem::path& file, std::vector<std::string>* problems);

  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace velkora::tools
