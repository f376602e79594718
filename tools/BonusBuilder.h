#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BonusFinder.h"
#include "Level.h"

namespace velkora::tools {

/// Writes game/bonus.txt and chalesh/bonus.txt of a content folder from its
/// levels and its common-word list (words.txt), at most kCap words a level, the
/// most common first. A folder without words.txt uses the dictionary and the allow
/// list's words, uncapped (for fixtures).
class BonusBuilder {
 public:
  struct Options {
    std::filesystem::path dictionary = "/usr/share/hunspell/fa_IR.dic";
    bool progress = false;  ///< a progress line on stderr
    unsigned threads = 0;   ///< 0: one per core
  };
  static constexpr size_t kCap = 40;

  /// The most common `cap` of `words` (by `score`, then shorter, then code order), shortest
  /// first as the finder gives them.
  static std::vector<std::u16string> Capped(std::vector<std::u16string> words,
                                            const std::function<int(const std::u16string&)>& score,
                                            size_t cap);
  /// Levels done so far, out of all levels of both scenes.
  using Progress = std::function<void(size_t done, size_t total)>;

  /// False with `error` if the folder or the dictionary cannot be read or a
  /// table cannot be written.
  static bool Build(const std::filesystem::path& dir, const Options& options, std::string* error);

  /// One entry per level index up to the last level present; levels without text
  /// get an empty entry.
  /// `score` null: no cap.
  static std::vector<std::string> Table(const std::vector<Level>& levels, const BonusFinder& finder,
                                        unsigned threads, const Progress& progress,
                                        const std::function<int(const std::u16string&)>& score = {});
  /// "word1,word2," as the game reads it.
  static std::string Entry(const std::vector<std::u16string>& words);
};

}  // namespace velkora::tools
