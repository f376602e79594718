/*
 * Polls the wallet each frame for the counter text, so a change of balance shows without a call
 * into this component. The panel and the alarm share one pattern: enable the animator, then start
 * a state on it. Wired parts are tested before use, so a scene may leave some of them null.
 */
#include "rewards/ShopCoin.h"

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/DumpKey.h"
#include "engine/FieldReport.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Services.h"
#include "menus/AudioManager.h"
#include "platform/Text.h"
#include "platform/TextShaper.h"
#include "rewards/Wallet.h"

namespace velkora {

const engine::DumpKey kAlarmKey("alarm");

void ShopCoin::Start() {
  // Each scene starts from the stored balance, which already holds any credit whose
  // label had not landed when the last scene ended.
  if (_wallet) _wallet->Load();
}

void ShopCoin::Update() {
  if (txt_coin && _wallet) txt_coin->set_text(std::to_string(_wallet->balance()));
}

void ShopCoin::CoinShop() {
  if (_audio) _audio->PlayAudio();
  if (!panel_shop_coin) return;
  // Closing only plays the animation and leaves the panel active, since hiding it here would cut
  // the animation off. While it stays active, another call plays panelClose again.
  const char* state = "panelClose";
  if (!panel_shop_coin->activeSelf()) {
    panel_shop_coin->SetActive(true);
    state = "panelOpen";
  }
  if (anim_shop_coin) {
    anim_shop_coin->set_enabled(true);
    anim_shop_coin->Play(state);
  }
}

void ShopCoin::ShowAlarm(const std::u16string& message) {
  // Kept unshaped, so the dump reports the text as it was passed in while the label gets the
  // shaped form.
  last_alarm = message;
  if (txt_alarm) txt_alarm->set_text(services().shaper.Shape(text::ToUtf8(message)));
  if (anim_alarm) {
    anim_alarm->set_enabled(true);
    anim_alarm->PlayCurrent();
  }
}

void ShopCoin::Report(nlohmann::json& dump) const {
  dump[kAlarmKey.name()] = last_alarm ? nlohmann::json(text::ToUtf8(*last_alarm)) : nullptr;
}

void ShopCoin::DescribeFields(engine::FieldReport& report) const {
  report.Object("panel_shop_coin", panel_shop_coin);
  report.Animator("anim_shop_coin", anim_shop_coin);
  report.Animator("anim_alarm", anim_alarm);
  report.Label("txt_alarm", txt_alarm);
  report.Label("txt_coin", txt_coin);
}

void ShopCoin::RegisterOperations(engine::Operations& ops) {
  ops.Add("CoinShop", [this] { CoinShop(); });
  ops.Add("ShowAlarm", engine::Operations::Handler(
                           [this](const std::string& arg) { ShowAlarm(text::ToUtf16(arg)); }));
}

}  // namespace velkora
