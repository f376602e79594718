#pragma once

#include <array>
#include <string>
#include <vector>

namespace velkora::content {

/// The texts of one puzzle scene, UTF-8 with any byte-order mark removed.
struct SceneContent {
  static constexpr int kBlockCount = 17;
  static constexpr int kLevelsPerBlock = 100;

  /// blocks[k] is level_{k+1}.txt: the levels 100k to 100k+99. Missing files are empty.
  std::array<std::string, kBlockCount> blocks;
  /// bonus[i] is the bonus entry of level index i; levels past the end have none.
  std::vector<std::string> bonus;
};

}  // namespace velkora::content
