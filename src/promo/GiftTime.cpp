/*
 * Runs the gift from countdown to payment. Update keeps the countdown and button in step with the
 * cooldown, GiftClick starts the wait and opens the panel, and GiftBox draws the amount. CloseGift
 * then has _movi pay it, or MoviClick has _movi show a video first. Two flags hold this order:
 * active is true until a box is picked, and settled_ turns true once payment is under way. Nothing
 * here turns either back.
 */
#include "promo/GiftTime.h"

#include <nlohmann/json.hpp>

#include "content/Keys.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/FieldReport.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Operations.h"
#include "engine/Services.h"
#include "engine/Transform.h"
#include "menus/AudioManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SecurePrefs.h"
#include "promo/MoviTapsell.h"

namespace velkora {

void GiftTime::Awake() {
  cooldown_ = Cooldown(std::string(keys::kLastGiftOpen.name), msToWait);
  cooldown_.Load(services());
  // Only the locked state is set here; Update unlocks the button when the wait is over.
  if (!IsGiftReady() && btn) btn->set_interactable(false);
}

void GiftTime::Update() {
  // Step is given the three countdown labels, and its result picks the state: false while the gift
  // is still waiting, true once it can be opened.
  if (!cooldown_.Step(txt_hour, txt_min, txt_sec)) {
    if (gm_time) gm_time->SetActive(true);
  } else {
    if (btn) btn->set_interactable(true);
    if (gm_time) gm_time->SetActive(false);
  }
}

// Not a pure query: a ready gift also hides the countdown.
bool GiftTime::IsGiftReady() {
  const bool ready = cooldown_.IsReady();
  if (ready && gm_time) gm_time->SetActive(false);
  return ready;
}

void GiftTime::GiftClick() {
  if (_audio) _audio->PlayAudio();
  // Only the button's own state lets a tap through: a call while the gift cools down,
  // or once its panel has been opened in this visit, opens nothing.
  if (!cooldown_.IsDue() || !active) {
    services().log.Write("GiftClick: the gift is not open");
    return;
  }
  // The wait starts when the panel opens, not when the coins are paid, so leaving without picking
  // a box still uses up the gift.
  cooldown_.Use();
  if (btn) btn->set_interactable(false);
  if (gm_time) gm_time->SetActive(true);
  if (panel_gift) panel_gift->SetActive(true);
  if (anim_gift) {
    anim_gift->set_enabled(true);
    anim_gift->Play("panelOpen");
  }
}

void GiftTime::GiftBox(int pos) {
  if (!active) return;
  // A wrong box number returns before active is cleared, so the player can still pick.
  if (pos < 0 || static_cast<size_t>(pos) >= gm_gift.size() || !gm_gift[pos]) {
    services().log.Write("GiftBox: no box " + std::to_string(pos));
    return;
  }
  coin = 10;
  if (_audio) _audio->PlayAudio();
  // Draws 1 to 6, the upper bound being exclusive, and r - 1 indexes the table: a draw of 4 gives
  // kAmounts[3], 25 coins.
  const int r = services().random.Range(1, 7);
  // Set before AmountLabel is called, which finds the label through position. Clearing active
  // makes later taps on other boxes do nothing.
  position = pos;
  active = false;
  coin = kAmounts[r - 1];
  if (engine::Label* label = AmountLabel()) label->set_text(std::to_string(static_cast<int>(coin)));
  engine::GameObject& box = *gm_gift[pos];
  if (!sprite_open.empty())
    if (auto* image = box.GetComponent<engine::Image>()) image->set_sprite(sprite_open);
  if (auto* anim = box.GetComponent<engine::Animator>()) {
    anim->set_enabled(true);
    anim->Play("gift_box");
  }
  if (gm_close) gm_close->SetActive(true);
  // The video offer comes only when the stored count is at least 1; otherwise closing the panel is
  // the way on.
  if (services().prefs.Get(keys::kCountMovi) >= 1) StartCoroutine(ShowOffer());
}

// The player can close the panel during this delay, so settled_ is tested after the wait and not
// before it.
engine::Task GiftTime::ShowOffer() {
  co_await engine::Seconds(kOfferDelay);
  if (settled_) co_return;  // taken already: no offer to double
  if (gm_sandogh) gm_sandogh->SetActive(false);
  if (gm_movi) gm_movi->SetActive(true);
}

void GiftTime::CloseGift() {
  if (_audio) _audio->PlayAudio();
  // Closing is refused until a box is picked, as there is no amount to pay yet. Once settled_ is
  // set, further closes pay nothing.
  if (active) {
    services().log.Write("CloseGift: no box picked yet");
    return;
  }
  if (settled_ || !_movi) return;
  _movi->PayGift();
}

void GiftTime::MoviClick() {
  if (_audio) _audio->PlayAudio();
  // Payable rules out both a gift not yet picked and one already being paid, so a video cannot
  // double either.
  if (!Payable() || !_movi) {
    services().log.Write("GiftTime.MoviClick: no gift to double");
    return;
  }
  _movi->Show();
  _movi->gif = true;
}

// The flag also stops a ShowOffer that is still waiting. Hiding both objects removes the two ways
// of claiming the amount.
void GiftTime::Settle() {
  settled_ = true;
  if (gm_movi) gm_movi->SetActive(false);
  if (gm_close) gm_close->SetActive(false);
}

// Before a pick position is 0, so this gives the first box's label; Payable tells whether a box
// was really picked. Null if the box, its child or the label is absent.
engine::Label* GiftTime::AmountLabel() const {
  if (position < 0 || static_cast<size_t>(position) >= gm_gift.size() || !gm_gift[position])
    return nullptr;
  engine::GameObject* child = gm_gift[position]->child(0);
  return child ? child->GetComponent<engine::Label>() : nullptr;
}

platform::DateTime GiftTime::ReadTimestamp(const std::string& key, platform::DateTime fallback) {
  return cooldown_.ReadTimestamp(key, fallback);
}

void GiftTime::WriteTimestamp(const std::string& key, platform::DateTime time) {
  cooldown_.WriteTimestamp(key, time);
}

void GiftTime::OnPause(bool paused) {
  cooldown_.OnPause(paused);
}

void GiftTime::OnQuit() {
  cooldown_.OnQuit();
}

void GiftTime::DescribeFields(engine::FieldReport& report) const {
  report.Label("txt_hour", txt_hour);
  report.Label("txt_min", txt_min);
  report.Label("txt_sec", txt_sec);
  report.Button("btn", btn);
  report.Object("gm_time", gm_time);
  report.Object("gm_movi", gm_movi);
  report.Object("panel_gift", panel_gift);
  report.Object("gm_sandogh", gm_sandogh);
  report.Object("gm_close", gm_close);
  report.Animator("anim_gift", anim_gift);
  for (size_t j = 0; j < gm_gift.size(); ++j) {
    // The index in the name tells the boxes apart; a box's object and animator share one name,
    // such as "gm_gift[0]".
    const std::string name = "gm_gift[" + std::to_string(j) + "]";
    report.Object(name, gm_gift[j]);
    if (gm_gift[j]) report.Animator(name, gm_gift[j]->GetComponent<engine::Animator>());
  }
}

void GiftTime::RegisterOperations(engine::Operations& ops) {
  ops.Add("GiftClick", [this] { GiftClick(); });
  ops.Add("GiftBox",
          [this](const std::string& arg) { GiftBox(engine::Operations::IntArgument(arg)); });
  ops.Add("CloseGift", [this] { CloseGift(); });
  ops.Add("MoviClick", [this] { MoviClick(); });
}

void GiftTime::Report(nlohmann::json& dump) const {
  nlohmann::json me = cooldown_.Describe();
  if (me.is_null()) me = nlohmann::json::object();
  me["active"] = active;
  me["coin"] = static_cast<int>(coin);
  me["position"] = position;
  me["settled"] = settled_;
  nlohmann::json amounts = nlohmann::json::array();
  for (size_t j = 0; j < gm_gift.size(); ++j) {
    const engine::GameObject* box = gm_gift[j];
    const engine::GameObject* child = box ? box->child(0) : nullptr;
    const engine::Label* label = child ? child->GetComponent<engine::Label>() : nullptr;
    // A box without a label adds null instead of being skipped, so entry j still belongs to
    // gm_gift[j].
    amounts.push_back(label ? nlohmann::json(label->text()) : nlohmann::json(nullptr));
  }
  me["boxes"] = std::move(amounts);
  dump["GiftTime"] = std::move(me);
}

}  // namespace velkora
