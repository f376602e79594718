/*
 * Reuses one set of level buttons for whichever season is requested. A season button writes num
 * and raises active; Update notices the flag, and Fill lowers it and sets each button's number,
 * lock and openness. Progress is read once in Start, so the open levels reflect the preference as
 * it stood then. Report reads the state back from the buttons themselves.
 */
#include "menus/CreateLevel.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/Keys.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/DumpKey.h"
#include "engine/FieldReport.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Services.h"
#include "menus/BtnLevel.h"
#include "menus/CreatePanelFasl.h"
#include "platform/SecurePrefs.h"
#include "platform/Text.h"
#include "platform/TextShaper.h"

namespace velkora {

const engine::DumpKey kGridKey("grid");

namespace {
// A null button, a missing child or a missing label all give null, so callers need to test only
// the result.
engine::Label* NumberLabel(engine::GameObject* b) {
  return b && b->child(0) ? b->child(0)->GetComponent<engine::Label>() : nullptr;
}
engine::Image* LockImage(engine::GameObject* b) {
  return b && b->child(1) ? b->child(1)->GetComponent<engine::Image>() : nullptr;
}
}  // namespace

void CreateLevel::Start() {
  level = services().prefs.Get(keys::kLevel);
}

void CreateLevel::Update() {
  if (active) Fill();
}

void CreateLevel::Fill() {
  active = false;
  // num is ten times the one-based season, so 30 means season 3.
  shown_season_ = num / CreatePanelFasl::kLevelsPerSeason;
  if (txt)
    txt->set_text(
        services().shaper.Shape(text::ToUtf8(CreatePanelFasl::SeasonTitle(shown_season_))));
  const size_t n = std::min<size_t>(btn.size(), CreatePanelFasl::kLevelsPerSeason);
  for (size_t j = 0; j < n; ++j) {
    engine::GameObject* b = btn[j];
    if (!b) continue;
    // Zero-based level index: with num 30, button 4 is 30 - 10 + 4 = 24, shown as level 25.
    const int index = num - CreatePanelFasl::kLevelsPerSeason + static_cast<int>(j);
    // Progress is the index of the next level to solve, so the level equal to it is open too:
    // progress 24 opens levels 1 to 25.
    const bool open = index <= level;
    if (auto* label = NumberLabel(b)) label->set_text(open ? std::to_string(index + 1) : "");
    if (auto* lock = LockImage(b)) lock->set_enabled(!open);
    if (auto* button = b->GetComponent<engine::Button>()) button->set_interactable(open);
    // BtnLevel checks its own flag before opening a level, so it has to be refreshed along with
    // the button's interactable state.
    if (auto* opener = b->GetComponent<BtnLevel>()) opener->active = open;
  }
}

void CreateLevel::Exit() {
  audio = services().prefs.Get(keys::kAudio);
  if (audio && audio_source) audio_source->Play();
  if (gm_level) gm_level->SetActive(false);
}

void CreateLevel::DescribeFields(engine::FieldReport& report) const {
  for (size_t j = 0; j < btn.size(); ++j) report.Object("btn[" + std::to_string(j) + "]", btn[j]);
  report.Object("gm_level", gm_level);
  report.Label("txt", txt);
}

void CreateLevel::RegisterOperations(engine::Operations& ops) {
  ops.Add("Exit", [this] { Exit(); });
}

void CreateLevel::Report(nlohmann::json& dump) const {
  nlohmann::json buttons = nlohmann::json::array();
  for (engine::GameObject* b : btn) {
    auto* label = NumberLabel(b);
    auto* lock = LockImage(b);
    auto* button = b ? b->GetComponent<engine::Button>() : nullptr;
    buttons.push_back({{"text", label ? label->text() : std::string()},
                       {"locked", lock ? lock->enabled() : false},
                       {"interactable", button ? button->interactable() : false}});
  }
  nlohmann::json grid;
  grid["shown"] = gm_level ? gm_level->activeSelf() : gameObject().activeSelf();
  // This is the logical title, not the shaped text given to the label; it is null until the first
  // fill.
  grid["title"] = shown_season_ > 0
                      ? nlohmann::json(text::ToUtf8(CreatePanelFasl::SeasonTitle(shown_season_)))
                      : nlohmann::json(nullptr);
  grid["buttons"] = buttons;
  dump["grid"] = grid;
}

}  // namespace velkora
