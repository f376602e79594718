#pragma once

#include "engine/Component.h"

namespace velkora::engine {
class AudioSource;
class GameObject;
}  // namespace velkora::engine

namespace velkora {

/// A season's button on the level map: when the season is open, a tap shows the level
/// grid with that season's ten levels.
class CreateImageLevel : public engine::Component {
 public:
  engine::AudioSource* audio_source = nullptr;  ///< plays its click
  bool audio = true;                            ///< the sound setting as last read
  bool active = false;                          ///< the season may be opened
  engine::GameObject* level = nullptr;          ///< the level grid panel
  int num = 0;                                  ///< 10 x the season's one-based number

  std::string_view TypeName() const override { return "CreateImageLevel"; }
  void DescribeFields(engine::FieldReport& report) const override;
  void RegisterOperations(engine::Operations& ops) override;

  void ActiveLevel();
};

}  // namespace velkora
