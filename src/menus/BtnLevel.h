#pragma once

#include "engine/Component.h"
#include "platform/Obscured.h"

namespace velkora::engine {
class AudioSource;
}

namespace velkora {

/// A level button of the level map's grid: opens the level its label names.
class BtnLevel : public engine::Component {
 public:
  engine::AudioSource* audio_source = nullptr;
  bool active = false;            ///< the level may be opened
  platform::Obscured<int> level;  ///< one-based level number, read from the label
  bool audio = true;

  std::string_view TypeName() const override { return "BtnLevel"; }
  void RegisterOperations(engine::Operations& ops) override;

  /// Does nothing for a locked level, even when the button itself takes the tap.
  void LevelBtn();
};

}  // namespace velkora
