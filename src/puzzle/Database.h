#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace velkora::engine {
class GameObject;
}

namespace velkora {

class GameManager;

/// Chooses the level's text from the seventeen blocks, parses it and cuts the answers
/// into tile pieces, filling the level record of the scene's GameManager before any
/// object of the scene starts.
class Database : public engine::Component {
 public:
  static constexpr int kBlocks = 17;
  static constexpr int kLevelsPerBlock = 100;

  GameManager* _manager = nullptr;
  std::u16string level_1, level_2, level_3, level_4, level_5, level_6, level_7, level_8, level_9,
      level_10, level_11, level_12, level_13, level_14, level_15, level_16, level_17;
  /// Kept inactive until the level data exists; 0 and 1 are activated after the set-up.
  std::vector<engine::GameObject*> item;
  std::vector<std::u16string> issues;
  int count = 0;  ///< piece slots of the level
  int rr = 0;     ///< next piece slot to fill
  int rand = 0;   ///< level index of the chosen block's first level
  std::vector<std::u16string> add_answer;
  std::vector<char16_t> str;

  /// Shown instead of the level when the content has no level at this index.
  engine::GameObject* panel_unavailable = nullptr;

  std::string_view TypeName() const override { return "Database"; }
  void Awake() override;
  void DescribeFields(engine::FieldReport& report) const override;

  /// Block k (1 to 17) by number.
  std::u16string& Block(int k);
  /// False when the level index has no block or its block has no such issue.
  bool available() const { return available_; }

 private:
  void UnActiveLetter();
  void ShowUnavailable();

  bool available_ = false;
};

}  // namespace velkora
