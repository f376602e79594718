#pragma once

#include <filesystem>
#include <ostream>

namespace velkora::tools {

/// A summary of a content folder for authors: how many levels each scene has,
/// and how answers, tiles, bonus words and answer lengths are spread.
class ContentStats {
 public:
  /// `per_level` adds one line per level: index, answers, tiles, bonus words.
  static void Print(const std::filesystem::path& dir, bool per_level, std::ostream& out);
};

}  // namespace velkora::tools
