#pragma once

#include "engine/Component.h"
#include "platform/Obscured.h"

namespace velkora::engine {
class GameObject;
}

namespace velkora {

class AudioManager;

/// The level map's way back to the menu; also holds the number of levels.
class LevelManager : public engine::Component {
 public:
  static constexpr int kLevels = 1700;
  /// Levels in the game, shown as 1 to 1700 and indexed 0 to 1699.
  static platform::Obscured<int> number_level;

  AudioManager* _audio = nullptr;
  /// Shown once every level is solved: the challenges are what is left.
  engine::GameObject* gm_finished = nullptr;

  std::string_view TypeName() const override { return "LevelManager"; }
  /// The back key leads home.
  void Start() override;
  void Update() override;
  void DescribeFields(engine::FieldReport& report) const override;
  void RegisterOperations(engine::Operations& ops) override;

  void HomeGame();
};

}  // namespace velkora
