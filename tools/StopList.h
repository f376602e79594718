#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace velkora::tools {

/// content/stoplist.txt: words no answer and no bonus word may be, one per line as
/// `word<TAB>class`, the class saying why (vulgar, sexual, insult, slur, alcohol, drug, gambling).
class StopList {
 public:
  static constexpr const char* kFile = "stoplist.txt";

  /// The classes a line may name.
  static bool KnownClass(const std::string& name);

  /// `found` is false when the file does not exist (an empty list). Malformed lines go
  /// to `problems` as "line N: why" and are left out.
  static StopList Load(const std::filesystem::path& file, bool* found,
                       std::vector<std::string>* problems);

  /// The class of a listed word, or null.
  const std::string* ClassOf(const std::u16string& word) const;
  size_t Size() const { return words_.size(); }

 private:
  std::map<std::u16string, std::string> words_;
};

}  // namespace velkora::tools
