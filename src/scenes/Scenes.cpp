/*
 * Binds each scene name to a builder function that fills the scene it is handed. "Game" and
 * "Chalesh" share one builder and differ only in its last argument.
 */
#include "scenes/Scenes.h"

#include "engine/Engine.h"
#include "scenes/GameScene.h"
#include "scenes/LevelScene.h"
#include "scenes/MenuScene.h"

namespace velkora::scenes {

// The callbacks capture the context by reference, so a temporary passed here would dangle by the
// time a scene is built.
void RegisterScenes(engine::Engine& engine, const SceneContext& context) {
  engine.RegisterScene("Menu", [&context](engine::Scene& s) { BuildMenuScene(s, context); });
  engine.RegisterScene("Level", [&context](engine::Scene& s) { BuildLevelScene(s, context); });
  engine.RegisterScene("Game", [&context](engine::Scene& s) { BuildGameScene(s, context, false); });
  engine.RegisterScene("Chalesh",
                       [&context](engine::Scene& s) { BuildGameScene(s, context, true); });
}

}  // namespace velkora::scenes
