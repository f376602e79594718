/*
 * Keeps the day's video count beside a cooldown and shows both on the button. Update steps the
 * countdown each frame, disables the button while it runs and refills an exhausted count once it
 * is over. A click just asks MoviTapsell for a video; the reward comes back as UseVideo, OpenMovi
 * and ShowReward, in that order.
 */
#include "promo/MoviTime.h"

#include <nlohmann/json.hpp>

#include "content/Keys.h"
#include "engine/Button.h"
#include "engine/FieldReport.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Operations.h"
#include "engine/Services.h"
#include "engine/Transform.h"
#include "menus/AudioManager.h"
#include "platform/Log.h"
#include "platform/SecurePrefs.h"
#include "promo/MoviTapsell.h"

namespace velkora {

void MoviTime::Awake() {
  // Built anew here because msToWait may differ from the default the member initializer used.
  cooldown_ = Cooldown(std::string(keys::kLastMoviOpen.name), msToWait);
  // Read at creation, so quitting stores the real deadline and not an empty one.
  cooldown_.Load(services());
  count_ = services().prefs.Get(keys::kCountMovi);
  if (txt_coin) label_home_ = txt_coin->transform().local_position();
  Update();
}

bool MoviTime::Locked() {
  return !cooldown_.IsDue();
}

void MoviTime::Update() {
  if (!cooldown_.Step(txt_hour, txt_min, txt_sec)) {
    if (gm_time) gm_time->SetActive(true);
    if (btn) btn->set_interactable(false);
  } else {
    IsMoviReady();
    if (btn) btn->set_interactable(count_ > 0);
  }
  if (txt_count) txt_count->set_text(std::to_string(std::max(0, static_cast<int>(count_))));
}

bool MoviTime::IsMoviReady() {
  // At exactly zero ticks the wait is not over yet; the refill needs a negative remainder.
  if (cooldown_.Remaining().Ticks() >= 0) return false;
  if (gm_time) gm_time->SetActive(false);
  // Only a used-up count is refilled: 2 videos left stay 2, while 0 becomes 5.
  if (count_ <= 0) SetCount(kVideosPerDay);
  return true;
}

void MoviTime::SetCount(int count) {
  count_ = count;
  services().prefs.Set(keys::kCountMovi, count);
}

void MoviTime::MoviClick() {
  if (_audio) _audio->PlayAudio();
  if (Locked() || count_ <= 0) {
    services().log.Write("MoviClick: no video left today");
    return;
  }
  if (!_movi) return;
  _movi->Show();
  // Raising the flag after Show works because the reward arrives on a later frame.
  _movi->mov = true;
}

void MoviTime::UseVideo() {
  if (count_ > 0) SetCount(count_ - 1);
}

void MoviTime::OpenMovi() {
  count_ = services().prefs.Get(keys::kCountMovi);
  if (count_ > 0) return;
  cooldown_.Use();
  if (btn) btn->set_interactable(false);
  if (gm_time) gm_time->SetActive(true);
}

void MoviTime::ShowReward(int amount, bool restart) {
  if (!txt_coin) return;
  // An earlier flight left the label at the counter, so a new one starts from the place saved in
  // Awake; a label still flying just gets the new number.
  if (restart) txt_coin->transform().set_local_position(label_home_);
  txt_coin->set_text(std::to_string(amount));
  txt_coin->set_enabled(true);
}

void MoviTime::OnPause(bool paused) {
  cooldown_.OnPause(paused);
}

void MoviTime::OnQuit() {
  cooldown_.OnQuit();
}

void MoviTime::DescribeFields(engine::FieldReport& report) const {
  report.Label("txt_hour", txt_hour);
  report.Label("txt_min", txt_min);
  report.Label("txt_sec", txt_sec);
  report.Label("txt_count", txt_count);
  report.Label("txt_coin", txt_coin);
  report.Button("btn", btn);
  report.Object("gm_time", gm_time);
}

void MoviTime::RegisterOperations(engine::Operations& ops) {
  ops.Add("MoviClick", [this] { MoviClick(); });
  ops.Add("OpenMovi", [this] { OpenMovi(); });
}

void MoviTime::Report(nlohmann::json& dump) const {
  nlohmann::json me = cooldown_.Describe();
  if (me.is_null()) me = nlohmann::json::object();
  me["count"] = static_cast<int>(count_);
  me["label_enabled"] = txt_coin ? txt_coin->enabled() : false;
  dump["MoviTime"] = std::move(me);
}

}  // namespace velkora
