/*
 * Takes a rewarded video from request to payout. Show sends the request, a response leads to
 * showBanner, and the reward callback reaches OnReward, which turns one raised request flag into
 * one payout. PayGift, PayUpdate and the video button's branch first store the coins through the
 * wallet and then raise a flight flag; Update moves the flying labels frame by frame and lands the
 * coins. The puzzle screen's reward has no label, so it just leaves delmov for the next Update.
 */
#include "promo/MoviTapsell.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "content/Keys.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Operations.h"
#include "engine/Services.h"
#include "platform/AdClient.h"
#include "platform/Log.h"
#include "platform/PrefsBatch.h"
#include "platform/SecurePrefs.h"
#include "promo/GiftTime.h"
#include "promo/MoviTime.h"
#include "promo/UpdateGift.h"
#include "puzzle/Flight.h"
#include "rewards/ShopCoin.h"
#include "rewards/Wallet.h"

namespace velkora {

// The test divides instead of multiplying, because signed overflow is undefined: 1073741823 still
// doubles to 2147483646, while 1073741824 already gives the limit 2147483647.
int MoviTapsell::Doubled(int amount) {
  // A gift far beyond any the game gives stays at the largest amount rather than wrap.
  return amount > std::numeric_limits<int>::max() / 2 ? std::numeric_limits<int>::max()
                                                      : amount * 2;
}

void MoviTapsell::Awake() {
  services().ads.Initialize(TAPSELL_KEY);
}

void MoviTapsell::Show() {
  Alarm(u"در حال آماده سازی آگهی");
  services().ads.RequestAd(
      zone_Id, Guarded("video response", [this](const std::string& zone) { OnResponse(zone); }),
      Guarded("video request error",
              [this](const platform::AdError& error) { OnRequestError(error.message); }));
}

void MoviTapsell::OnResponse(const std::string& zone) {
  services().log.Write("on response " + zone);
  showBanner();
}

void MoviTapsell::OnRequestError(const std::string& message) {
  services().log.Write("Error " + message);
  Alarm(u"اتصال به اینترنت خود را بررسی کنید");
}

void MoviTapsell::showBanner() {
  platform::Log& log = services().log;
  services().ads.ShowAd(
      zone_Id,
      Guarded("video open", [&log](const std::string& zone) { log.Write("onOpenAd " + zone); }),
      Guarded("video close", [&log](const std::string& zone) { log.Write("onCloseAd " + zone); }),
      Guarded("video reward", [this](const std::string& zone) { OnReward(zone); }),
      Guarded("video error",
              [&log](const platform::AdError& error) { log.Write("onError " + error.message); }));
}

// One reward pays at most one route: with gif and mov both raised, the gift is paid now and mov
// stays up for the next reward.
void MoviTapsell::OnReward(const std::string& zone) {
  services().log.Write("onReward " + zone);
  // A flag whose gift is no longer payable (it was closed meanwhile) is dropped, and
  // the reward goes on to the next route.
  if (gif && !(_gift && _gift->Payable())) gif = false;
  if (update && !(_up && _up->Payable())) update = false;
  if (gif) {
    gif = false;
    // The check above guarantees _gift here. The amount must change before PayGift, which awards
    // whatever coin holds: 40 becomes 80.
    _gift->coin = Doubled(_gift->coin);
    if (engine::Label* label = _gift->AmountLabel())
      label->set_text(std::to_string(static_cast<int>(_gift->coin)));
    if (_movi) _movi->OpenMovi();
    PayGift();
    return;
  }
  if (mov) {
    mov = false;
    if (!_movi) return;
    // Read before delmovi is raised below: it tells whether an earlier label is still flying. If
    // so, the amounts add up on that label, 25 turning into 50, and it keeps its place.
    const bool restart = !delmovi;
    {
      // The day's count and the coins in one write: a kill never pays a video twice
      // nor uses one up unpaid.
      platform::PrefsBatch batch(services().prefs);
      // UseVideo comes before OpenMovi, which reads the count back from the store: with one video
      // left it must find 0 there to lock the button.
      _movi->UseVideo();
      if (_wallet) _wallet->Award(*_movi, kVideoCoins);
      _movi->OpenMovi();
    }
    movi_in_flight_ = restart ? kVideoCoins : movi_in_flight_ + kVideoCoins;
    _movi->ShowReward(movi_in_flight_, restart);
    delmovi = true;
    return;
  }
  if (update) {
    update = false;
    _up->Double();
    PayUpdate();
    return;
  }
  if (mov_game) {
    mov_game = false;
    delmov = true;
  }
}

void MoviTapsell::PayGift() {
  gif = false;
  if (!_gift || !_gift->Payable()) return;
  {
    platform::PrefsBatch batch(services().prefs);
    _gift->Settle();
    if (_wallet) _wallet->Award(*_gift, _gift->coin);
  }
  delgift = true;
}

void MoviTapsell::PayUpdate() {
  update = false;
  // Settle makes Payable false, so a second call, say a close right after a video's reward, ends
  // here without paying again.
  if (!_up || !_up->Payable()) return;
  {
    platform::PrefsBatch batch(services().prefs);
    _up->Settle();
    if (_wallet) _wallet->Award(*_up, _up->coin);
  }
  update_gift = true;
}

bool MoviTapsell::Fly(engine::Label* label, const engine::Transform* target) {
  // Without a label or a target there is nothing to watch: the coins land at once.
  if (!label || !target) return true;
  if (!Flight::Step(label->transform(), *target)) return false;
  label->set_text("");
  Flight::Bump(target, "answerPlass");
  return true;
}

void MoviTapsell::Update() {
  // Fly stands last in the condition because calling it moves the label; the flag before it keeps
  // a label at rest until its payout has been stored.
  if (delgift && _gift && Fly(_gift->AmountLabel(), _gift->target)) {
    delgift = false;
    if (_wallet) _wallet->Land(*_gift);
    if (_gift->anim_gift) {
      _gift->anim_gift->set_enabled(true);
      _gift->anim_gift->Play("panelClose");
    }
  }
  if (delmovi && _movi && Fly(_movi->txt_coin, _movi->target)) {
    delmovi = false;
    movi_in_flight_ = 0;
    if (_wallet) _wallet->Land(*_movi);
  }
  if (delmov) {
    delmov = false;
    if (_wallet) _wallet->Change(kVideoCoins);
  }
  if (update_gift && _up && Fly(_up->txt_update, _up->target)) {
    update_gift = false;
    if (_wallet) _wallet->Land(*_up);
    if (_up->anim_gift) {
      _up->anim_gift->set_enabled(true);
      _up->anim_gift->Play("panelClose");
    }
  }
}

void MoviTapsell::Alarm(std::u16string_view message) {
  if (_shop) _shop->ShowAlarm(std::u16string(message));
}

void MoviTapsell::RegisterOperations(engine::Operations& ops) {
  ops.Add("Show", [this] { Show(); });
}

void MoviTapsell::Report(nlohmann::json& dump) const {
  dump["MoviTapsell"] = {{"gif", gif},           {"mov", mov},         {"update", update},
                         {"mov_game", mov_game}, {"delgift", delgift}, {"delmovi", delmovi},
                         {"update_gift", update_gift}, {"delmov", delmov},
                         {"zone", zone_Id}};
}

}  // namespace velkora
