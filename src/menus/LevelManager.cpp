/*
 * Leads from the level map to the menu, by button or back key, and shows the finished object once
 * saved progress reaches the level count.
 */
#include "menus/LevelManager.h"

#include "engine/Engine.h"
#include "content/Keys.h"
#include "engine/FieldReport.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "platform/SecurePrefs.h"
#include "menus/AudioManager.h"

namespace velkora {

platform::Obscured<int> LevelManager::number_level = kLevels;

void LevelManager::Start() {
  // Progress counts from 0: at 1699 the last level is still to be solved, at 1700 none is.
  if (gm_finished)
    gm_finished->SetActive(services().prefs.Get(keys::kLevel) >= number_level);
}

void LevelManager::DescribeFields(engine::FieldReport& report) const {
  report.Object("gm_finished", gm_finished);
}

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
