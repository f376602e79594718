/*
 * Turns a scene's block texts into Level records, one per issue. Read keeps empty and unreachable
 * issues but flags them, and Playable drops the flagged ones.
 */
#include "LevelList.h"

#include <algorithm>

#include "content/LevelGrammar.h"
#include "platform/Text.h"

namespace velkora::tools {

std::vector<Level> LevelList::Read(const content::SceneContent& scene, bool chalesh) {
  std::vector<Level> levels;
  const std::string folder = chalesh ? "chalesh/" : "game/";
  for (int k = 0; k < content::SceneContent::kBlockCount; ++k) {
    std::u16string block = text::ToUtf16(scene.blocks[k]);
    // Skipping a blank block does not shift later ones, since indexes come from `k`.
    if (text::Trim(block).empty()) continue;
    std::vector<std::u16string> issues = content::SplitIssues(block);
    for (size_t i = 0; i < issues.size(); ++i) {
      Level level;
      level.chalesh = chalesh;
      // Issue i = 4 of block k = 1 gets index 104. With i = 100 in block 0 the index would equal
      // that of block 1's first issue, which is why such issues are marked `beyond`.
      level.index = k * content::SceneContent::kLevelsPerBlock + static_cast<int>(i);
      level.file = folder + "level_" + std::to_string(k + 1) + ".txt";
      level.empty = text::Trim(issues[i]).empty();
      level.beyond = i >= content::SceneContent::kLevelsPerBlock;
      level.elements = text::Split(issues[i], u',');
      level.issue = content::ParseIssue(issues[i]);
      for (const std::u16string& answer : level.issue.answers) {
        for (std::u16string& piece : content::Pieces(answer, level.index, chalesh)) {
          level.pieces.push_back(std::move(piece));
        }
        level.longest = std::max(level.longest, answer.size());
      }
      levels.push_back(std::move(level));
    }
  }
  return levels;
}

std::vector<Level> LevelList::Playable(const content::SceneContent& scene, bool chalesh) {
  std::vector<Level> levels = Read(scene, chalesh);
  std::erase_if(levels, [](const Level& l) { return l.empty || l.beyond; });
  return levels;
}

}  // namespace velkora::tools
