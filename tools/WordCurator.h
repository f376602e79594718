#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Dictionary.h"
#include "StopList.h"

namespace velkora::tools {

/// Makes the common-word list the bonus tables are built from (content/words.txt):
/// the words of Debian's dictionary that a second, independent word list also holds,
/// spelt to the standard, neither offensive nor rare, each with a commonness score.
class WordCurator {
 public:
  static constexpr const char* kFile = "words.txt";
  /// Below this score a word is too rare to offer.
  static constexpr int kMinScore = 2;
  /// The score of a word the authors listed in allow.txt.
  static constexpr int kAllowedScore = 10;

  struct Word {
    std::u16string text;
    int score = 0;
  };

  /// `second` is written without ZWNJ, so words are compared with theirs removed.
  WordCurator(const Dictionary& dictionary, const Dictionary& second, const StopList& stoplist);

  /// Why a dictionary word is left out ("stoplist", "zwnj after mi", ...), or empty.
  std::string Rejects(const std::u16string& word) const;
  /// How common a word looks: the number of its inflected forms the second list
  /// holds (a word in use is inflected in use); a word ending in a silent ه, whose
  /// forms the second list rarely holds, counts by its ezafe form.
  int Score(const std::u16string& word) const;

  /// Every accepted dictionary word and every allowed word, in code-unit order.
  std::vector<Word> Curate(const std::vector<std::u16string>& allowed) const;

  /// words.txt: a header, then `word<TAB>score` lines.
  static bool Write(const std::filesystem::path& file, const std::vector<Word>& words,
                    std::string* error);
  /// Reads words.txt; false if it is missing or cannot be read.
  static bool Read(const std::filesystem::path& file, std::vector<Word>& words);

 private:
  bool InSecond(const std::u16string& word) const;
  bool Known(const std::u16string& word) const;

  const Dictionary& dictionary_;
  const Dictionary& second_;
  const StopList& stoplist_;
};

}  // namespace velkora::tools
