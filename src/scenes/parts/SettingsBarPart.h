#pragma once

#include "engine/Math.h"

namespace velkora {
class AudioManager;
}

namespace velkora::scenes {

class UiBuilder;

/// The settings button and, dropping below it, the bar with the sound, music and night-look
/// toggles
/// (closed: squashed to nothing, so its toggles take no taps). Make it after what the
/// open bar must lie over.
class SettingsBarPart {
 public:
  struct Def {
    engine::Vec2 pos;  ///< the settings button
    AudioManager* audio = nullptr;
  };
  static void Build(UiBuilder& ui, const Def& def);
};

}  // namespace velkora::scenes
