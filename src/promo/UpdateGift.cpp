/*
 * Offers a one-time coin gift and follows it from panel to payment. Start decides from the stored
 * state and level whether to open; after that, closing leads straight to MoviTapsell's PayUpdate,
 * while a video click raises its update flag and waits for the reward. MoviTapsell calls back
 * Double and Settle, and Payable turns false after the first payment.
 */
#include "promo/UpdateGift.h"

#include <nlohmann/json.hpp>

#include "content/Keys.h"
#include "engine/Animator.h"
#include "engine/FieldReport.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Operations.h"
#include "engine/Services.h"
#include "menus/AudioManager.h"
#include "platform/Log.h"
#include "platform/SecurePrefs.h"
#include "promo/MoviTapsell.h"

namespace velkora {

void UpdateGift::Start() {
  auto& prefs = services().prefs;
  const int state = prefs.Get(keys::kUpdateGift);
  // States 0 and 1 both open the gift; kHandled, like any other value, ends here and leaves open_
  // false.
  if (state != 0 && state != 1) return;
  if (prefs.Get(keys::kLevel) < 1) {
    // A new player has nothing to come back to.
    prefs.Set(keys::kUpdateGift, kHandled);
    return;
  }
  open_ = true;
  if (txt_update) txt_update->set_text(std::to_string(coin));
  if (_audio) _audio->PlayAudio();
  if (anim_gift) {
    anim_gift->gameObject().SetActive(true);
    anim_gift->set_enabled(true);
    anim_gift->Play("panelOpen");
  }
}

void UpdateGift::CloseGift() {
  if (_audio) _audio->PlayAudio();
  if (!Payable() || !_movi) return;
  _movi->PayUpdate();
}

void UpdateGift::MoviClick() {
  if (_audio) _audio->PlayAudio();
  if (!Payable() || !_movi) {
    services().log.Write("UpdateGift.MoviClick: no gift to double");
    return;
  }
  _movi->Show();
  _movi->update = true;
}

void UpdateGift::Settle() {
  // Both marks are needed: settled_ stops a second payment in this scene, the stored value keeps
  // the panel shut on later starts.
  settled_ = true;
  services().prefs.Set(keys::kUpdateGift, kHandled);
}

void UpdateGift::Double() {
  // Only memory changes, 100 to 200; the store receives the amount when PayUpdate awards it.
  coin = MoviTapsell::Doubled(coin);
  if (txt_update) txt_update->set_text(std::to_string(coin));
}

void UpdateGift::DescribeFields(engine::FieldReport& report) const {
  report.Label("txt_update", txt_update);
  report.Animator("anim_gift", anim_gift);
  if (anim_gift) report.Object("panel_update", &anim_gift->gameObject());
}

void UpdateGift::RegisterOperations(engine::Operations& ops) {
  ops.Add("CloseGift", [this] { CloseGift(); });
  ops.Add("MoviClick", [this] { MoviClick(); });
}

void UpdateGift::Report(nlohmann::json& dump) const {
  dump["UpdateGift"] = {{"coin", coin}, {"open", open_}, {"settled", settled_}};
}

}  // namespace velkora
