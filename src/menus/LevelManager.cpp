#include "menus/LevelManager.h"

#include "engine/Engine.h"
#include "engine/FieldReport.h"
#include "menus/AudioManager.h"

namespace velkora {

platform::Obscured<int> LevelManager::number_level = kLevels;

void LevelManager::Update() {
  if (engine().BackPressed()) HomeGame();
}

void LevelManager::HomeGame() {
  if (_audio) _audio->PlayAudio();
  engine().LoadScene("Menu");
}

void LevelManager::RegisterOperations(engine::Operations& ops) {
  ops.Add("HomeGame", [this] { HomeGame(); });
}

}  // namespace velkora
