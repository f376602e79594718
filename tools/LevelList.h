#pragma once

#include <vector>

#include "Level.h"
#include "content/SceneContent.h"

namespace velkora::tools {

/// Every issue of one scene's blocks, in block order. An empty or missing block
/// gives no levels; so does a block made of white space only.
class LevelList {
 public:
  static std::vector<Level> Read(const content::SceneContent& scene, bool chalesh);
  /// Only the levels a player can reach and that have text.
  static std::vector<Level> Playable(const content::SceneContent& scene, bool chalesh);
};

}  // namespace velkora::tools
