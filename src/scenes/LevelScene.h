#pragma once

#include "scenes/SceneContext.h"

namespace velkora::engine {
class Scene;
}

namespace velkora::scenes {

/// Builds "Level": the scrolling list of 170 seasons, the shared grid of ten level
/// buttons and the way home.
void BuildLevelScene(engine::Scene& scene, const SceneContext& context);

}  // namespace velkora::scenes
