/*
 * Opens the level whose number stands on the button's label, handing it to the Game scene through
 * static fields.
 */
#include "menus/BtnLevel.h"

#include "content/Keys.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/FieldReport.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Services.h"
#include "platform/Log.h"
#include "platform/SecurePrefs.h"
#include "platform/Text.h"
#include "puzzle/GameManager.h"
#include "rewards/ChaleshTime.h"

namespace velkora {

void BtnLevel::LevelBtn() {
  if (!active) return;
  engine::GameObject* number = gameObject().child(0);
  auto* label = number ? number->GetComponent<engine::Label>() : nullptr;
  long long parsed = 0;
  // An empty label, text that is not a number, or a number below 1 is logged and no scene is
  // loaded.
  if (!label || !text::ParseInt(label->text(), parsed) || parsed < 1) {
    services().log.Write("level button without a level number");
    return;
  }
  level = static_cast<int>(parsed);
  audio = services().prefs.Get(keys::kAudio);
  if (audio && audio_source) audio_source->Play();
  ChaleshTime::wait = true;
  // Labels count from 1 and level_counter from 0, so label 25 stores 24; it is stored before the
  // scene load is requested.
  GameManager::level_counter = level - 1;
  engine().LoadScene("Game");
}

void BtnLevel::RegisterOperations(engine::Operations& ops) {
  ops.Add("LevelBtn", [this] { LevelBtn(); });
}

}  // namespace velkora
