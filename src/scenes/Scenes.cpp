#include "scenes/Scenes.h"

#include "engine/Engine.h"
#include "scenes/GameScene.h"

namespace velkora::scenes {

void RegisterScenes(engine::Engine& engine, const SceneContext& context) {
  engine.RegisterScene("Game", [&context](engine::Scene& s) { BuildGameScene(s, context, false); });
  engine.RegisterScene("Chalesh", [&context](engine::Scene& s) { BuildGameScene(s, context, true); });
}

}  // namespace velkora::scenes
