#pragma once

#include "scenes/SceneContext.h"

namespace velkora::engine {
class Engine;
}

namespace velkora::scenes {

/// Registers the game's scenes ("Menu", "Level", "Game", "Chalesh") with the engine.
/// `context` must outlive the engine.
void RegisterScenes(engine::Engine& engine, const SceneContext& context);

}  // namespace velkora::scenes
