#pragma once

#include "scenes/SceneContext.h"

namespace velkora::engine {
class Scene;
}

namespace velkora::scenes {

/// Builds a puzzle scene: "Game" (a numbered level) or, with `chalesh`, "Chalesh"
/// (a challenge). The level played is GameManager::level_counter.
void BuildGameScene(engine::Scene& scene, const SceneContext& context, bool chalesh);

}  // namespace velkora::scenes
