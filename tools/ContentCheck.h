#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Dictionary.h"
#include "Finding.h"
#include "Level.h"
#include "StopList.h"
#include "content/Settings.h"

namespace velkora::tools {

/// The authoring check of a content folder: grammar, lengths, pieces, letters,
/// dictionary membership, grid fit, the editor's rules (clue words, answers inside
/// answers, repeated clues and answers, stoplist, proper names), bonus tables,
/// allow list and settings.
class ContentCheck {
 public:
  struct Options {
    bool fix = false;  ///< rewrite Arabic ي and ك as Persian ی and ک first
    std::filesystem::path dictionary = Dictionary::kDefaultPath;
  };

  static constexpr int kMaxTiles = 30;
  static constexpr size_t kShortestAnswer = 2;
  static constexpr size_t kWarnLongerThan = 10;
  static constexpr size_t kLongestPiece = 5;
  static constexpr int kAnswerRepeatDistance = 100;  ///< an answer again sooner is warned
  static constexpr int kMaxProperNames = 2;
  static constexpr int kNoSingleTileBelow = 20;  ///< levels 1 to 20: no one-tile answer

  ContentCheck(std::filesystem::path dir, Options options);

  /// Checks everything; the findings are in file order.
  std::vector<Finding> Run();
  static bool HasErrors(const std::vector<Finding>& findings);

  /// Letters of the Persian alphabet, with the hamza forms Persian spelling uses.
  static bool IsPersianLetter(char16_t c);

  /// The words of a clue an answer may not repeat: split at spaces and ZWNJs, without
  /// suffixes and little words, plus the singular of a plural in ان/ات/گان; a chunk
  /// quoted in «» is the theme, not a word.
  static std::vector<std::u16string> ClueWords(const std::u16string& clue);
  /// True for an allow-list reason that marks a proper name.
  static bool IsProperNameReason(const std::string& reason);

 private:
  void Error(const std::string& where, std::string text);
  void Warning(const std::string& where, std::string text);
  void FixArabicLetters();
  void CheckSettings(const content::Settings& settings);
  void CheckLevel(const Level& level);
  void CheckClueWords(const Level& level);
  void CheckAnswersInsideAnswers(const Level& level);
  void CheckClueTexts(const std::vector<const Level*>& levels);
  void CheckAnswerRepeats(const std::vector<Level>& levels);
  void CheckBonus(const std::vector<Level>& levels, const std::vector<std::string>& table,
                  bool chalesh);
  void CheckUnknownFiles();
  void CheckLetters(const std::string& where, const std::u16string& answer, bool letters_only);

  std::filesystem::path dir_;
  Options options_;
  Dictionary dictionary_;
  std::set<std::u16string> allowed_;
  std::set<std::u16string> proper_names_;
  std::set<std::u16string> common_words_;  ///< words.txt; empty when the folder has none
  StopList stoplist_;
  std::set<std::u16string> used_answers_;
  std::vector<Finding> findings_;
};

}  // namespace velkora::tools
