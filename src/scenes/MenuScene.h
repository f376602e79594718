#pragma once

#include "scenes/SceneContext.h"

namespace velkora::engine {
class Scene;
}

namespace velkora::scenes {

/// Builds "Menu": title, next level, play, level map, links, About, exit, the update
/// button of the version check, the settings bar and the wait overlay.
void BuildMenuScene(engine::Scene& scene, const SceneContext& context);

}  // namespace velkora::scenes
