#pragma once

#include <filesystem>
#include <ostream>

namespace velkora::tools {

/// A summary of a content folder for authors: how many levels each scene has,
/// how answers, tiles, bonus words and answer lengths are spread, and per block of
/// 100 the figures that show difficulty rising.
class ContentStats {
 public:
  /// `per_level` adds one line per level: index, answers, tiles, bonus words.
  static void Print(const std::filesystem::path& dir, bool per_level, std::ostream& out);

  /// The common-word list of the folder (`words.txt`): an answer not on it counts as rare.
  static constexpr const char* kCommonWordsFile = "words.txt";
};

}  // namespace velkora::tools
