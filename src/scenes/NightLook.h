#pragma once

#include "engine/DrawList.h"

namespace velkora::engine {
class Engine;
}

namespace velkora::scenes {

/// The night look: a pass over the draw list that tints the art by what each sprite is
/// (surfaces deep, accents a little dimmer) and gives every dark text on a darkened surface
/// its light counterpart. Being a pass, it switches the screen at once, tiles and panels
/// made later included, and leaves the scene's own colours alone.
class NightLook {
 public:
  /// Chooses the look of every screen drawn from now on.
  static void Use(engine::Engine& engine, bool night);
  static void Apply(engine::DrawList& list);
};

}  // namespace velkora::scenes
