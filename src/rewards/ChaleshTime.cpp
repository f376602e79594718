/*
 * Runs the button that opens a challenge once per waiting period, with a Cooldown holding the
 * deadline and saved progress deciding the rest. Awake has to come first, because it reads the
 * solved count and loads the deadline that the other methods rely on. Update then chooses each
 * frame between the countdown and the open button, and a tap checks the conditions again before it
 * spends the period and loads the scene. Pause, quit and timestamp calls go straight through to
 * the Cooldown.
 */
#include "rewards/ChaleshTime.h"

#include <nlohmann/json.hpp>

#include "content/Keys.h"
#include "engine/Button.h"
#include "engine/DumpKey.h"
#include "engine/Engine.h"
#include "engine/FieldReport.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "menus/AudioManager.h"
#include "platform/Log.h"
#include "platform/SecurePrefs.h"
#include "puzzle/GameManager.h"
#include "rewards/ShopCoin.h"

namespace velkora {

const engine::DumpKey kChaleshTimeKey("ChaleshTime");

bool ChaleshTime::wait = false;

void ChaleshTime::Awake() {
  level = services().prefs.Get(keys::kLevelChalesh);
  // Built again here because msToWait is a public field that can change between construction and
  // Awake. The Load that follows supplies the services, which the ready test below already needs.
  cooldown_ = Cooldown(std::string(keys::kLastChaleshOpen.name), msToWait);
  cooldown_.Load(services());
  // Awake only shuts the button; Update opens it. With nothing stored the deadline is the moment
  // of loading, so this test can still fail on a clock that has not moved, and Update puts it
  // right.
  if (!IsChaleshReady()) SetInteractable(false);
  if (level >= kMaxChallenges) SetInteractable(false);
  const bool all_done = level >= kMaxChallenges;
  if (gm_lock) gm_lock->SetActive(!FirstSeasonDone() && !all_done);
  if (gm_done) gm_done->SetActive(all_done);
}

void ChaleshTime::Update() {
  if (level >= kMaxChallenges) {
    // Nothing left to count down to.
    if (gm_time) gm_time->SetActive(false);
    SetInteractable(false);
  } else if (!cooldown_.Step(txt_hour, txt_min, txt_sec)) {
    if (gm_time) gm_time->SetActive(true);
  } else {
    if (gm_time) gm_time->SetActive(false);
    SetInteractable(level < kMaxChallenges);
  }
  if (wait) {
    // Lowered even when there is no overlay to show, so one request is answered in a single frame.
    wait = false;
    if (panel_wait) panel_wait->SetActive(true);
  }
}

bool ChaleshTime::IsChaleshReady() {
  const bool ready = cooldown_.IsReady();
  if (ready && gm_time) gm_time->SetActive(false);
  return ready;
}

// Reads the main game's progress, not the challenge count in `level`, and reads it afresh on each
// call: 9 gives false, 10 gives true.
bool ChaleshTime::FirstSeasonDone() {
  return services().prefs.Get(keys::kLevel) >= kFirstSeason;
}

void ChaleshTime::SetInteractable(bool on) {
  if (btn) btn->set_interactable(on);
}

void ChaleshTime::ChaleshClick() {
  if (_audio) _audio->PlayAudio();
  if (!FirstSeasonDone()) {
    if (_shop) _shop->ShowAlarm(u"بعد از پایان فصل اول");
    return;
  }
  // Only the button's own state lets a tap through; a call from elsewhere while the
  // challenge is shut must not start one.
  if (!cooldown_.IsDue() || level >= kMaxChallenges) {
    services().log.Write("ChaleshClick: the challenge is not open");
    return;
  }
  if (panel_wait) panel_wait->SetActive(true);
  // The period is spent and stored before the scene changes, so leaving the challenge unsolved
  // does not give it back.
  cooldown_.Use();
  SetInteractable(false);
  if (gm_time) gm_time->SetActive(true);
  // Handed over in a static, which outlives this component when the scene is replaced.
  GameManager::level_counter = level;
  engine().LoadScene("Chalesh");
}

platform::DateTime ChaleshTime::ReadTimestamp(const std::string& key, platform::DateTime fallback) {
  return cooldown_.ReadTimestamp(key, fallback);
}

void ChaleshTime::WriteTimestamp(const std::string& key, platform::DateTime time) {
  cooldown_.WriteTimestamp(key, time);
}

void ChaleshTime::OnPause(bool paused) {
  cooldown_.OnPause(paused);
}

void ChaleshTime::OnQuit() {
  cooldown_.OnQuit();
}

void ChaleshTime::DescribeFields(engine::FieldReport& report) const {
  report.Label("txt_hour", txt_hour);
  report.Label("txt_min", txt_min);
  report.Label("txt_sec", txt_sec);
  report.Button("btn", btn);
  report.Object("gm_time", gm_time);
  report.Object("panel_wait", panel_wait);
  report.Object("gm_lock", gm_lock);
  report.Object("gm_done", gm_done);
}

void ChaleshTime::RegisterOperations(engine::Operations& ops) {
  ops.Add("ChaleshClick", [this] { ChaleshClick(); });
}

void ChaleshTime::Report(nlohmann::json& dump) const {
  nlohmann::json me = cooldown_.Describe();
  // Describe gives null until Awake has loaded the cooldown; the level and the flag are dumped
  // even then.
  if (me.is_null()) me = nlohmann::json::object();
  me["level"] = static_cast<int>(level);
  me["wait"] = wait;
  dump[kChaleshTimeKey.name()] = std::move(me);
}

}  // namespace velkora
