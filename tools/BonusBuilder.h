#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BonusFinder.h"
#include "Level.h"

namespace velkora::tools {

/// Writes game/bonus.txt and chalesh/bonus.txt of a content folder from its
/// levels and the dictionary (with the allow list's words).
class BonusBuilder {
 public:
  struct Options {
    std::filesystem::path dictionary = "/usr/share/hunspell/fa_IR.dic";
    bool progress = false;  ///< a progress line on stderr
    unsigned threads = 0;   ///< 0: one per core
  };
  /// Levels done so far, out of all levels of both scenes.
  using Progress = std::function<void(size_t done, size_t total)>;

  /// False with `error` if the folder or the dictionary cannot be read or a
  /// table cannot be written.
  static bool Build(const std::filesystem::path& dir, const Options& options, std::string* error);

  /// One entry per level index up to the last level present; levels without text
  /// get an empty entry.
  static std::vector<std::string> Table(const std::vector<Level>& levels, const BonusFinder& finder,
                                        unsigned threads, const Progress& progress);
  /// "word1,word2," as the game reads it.
  static std::string Entry(const std::vector<std::u16string>& words);
};

}  // namespace velkora::tools
