/*
 * Passes a season's number to the shared level grid and shows its panel, with a click if sound is
 * on.
 */
#include "menus/CreateImageLevel.h"

#include "content/Keys.h"
#include "engine/AudioSource.h"
#include "engine/FieldReport.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "menus/CreateLevel.h"
#include "platform/SecurePrefs.h"

namespace velkora {

void CreateImageLevel::ActiveLevel() {
  if (!active) return;
  audio = services().prefs.Get(keys::kAudio);
  if (audio && audio_source) audio_source->Play();
  if (!level) return;
  if (auto* grid = level->GetComponent<CreateLevel>()) {
    grid->num = num;
    // This only raises a request: the grid's Update does the filling and reads num then, so both
    // are set together.
    grid->active = true;
  }
  level->SetActive(true);
}

void CreateImageLevel::DescribeFields(engine::FieldReport& report) const {
  report.Object("level", level);
}

void CreateImageLevel::RegisterOperations(engine::Operations& ops) {
  ops.Add("ActiveLevel", [this] { ActiveLevel(); });
}

}  // namespace velkora
