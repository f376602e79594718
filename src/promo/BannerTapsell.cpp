/*
 * Requests one ad at scene start and shows it when the response arrives. Awake builds the
 * cooldown, Start sets up the ad client and loads the stored deadline, and RequestBanner leads to
 * showBanner through the response callback. After that the callbacks only write to the log.
 */
#include "promo/BannerTapsell.h"

#include <nlohmann/json.hpp>

#include "content/Keys.h"
#include "engine/Services.h"
#include "platform/AdClient.h"
#include "platform/Log.h"

namespace velkora {

// Built before Start, which loads into this object; replacing it after Load would lose the loaded
// deadline.
void BannerTapsell::Awake() {
  cooldown_ = Cooldown(std::string(keys::kLastBanner.name), msToWait);
}

void BannerTapsell::Start() {
  services().ads.Initialize(TAPSELL_KEY);
  cooldown_.Load(services());
  if (IsGiftReady()) RequestBanner();
}

bool BannerTapsell::IsGiftReady() {
  return cooldown_.IsDue();
}

void BannerTapsell::RequestBanner() {
  cooldown_.Use();
  // Counts requests started by this object, whether or not an ad came back.
  ++requests_;
  platform::Log& log = services().log;
  services().ads.RequestAd(
      Baner_Id, Guarded("banner response", [this, &log](const std::string& zone) {
        log.Write("on response " + zone);
        showBanner();
      }),
      Guarded("banner request error",
              [&log](const platform::AdError& error) { log.Write("Error " + error.message); }));
}

// Runs from the response callback, since the zone has an ad to show only then. An error here is
// logged and not retried.
void BannerTapsell::showBanner() {
  platform::Log& log = services().log;
  services().ads.ShowAd(
      Baner_Id,
      Guarded("banner open", [&log](const std::string& zone) { log.Write("onOpenAd " + zone); }),
      Guarded("banner close", [&log](const std::string& zone) { log.Write("onCloseAd " + zone); }),
      Guarded("banner reward", [&log](const std::string& zone) { log.Write("onReward " + zone); }),
      Guarded("banner error",
              [&log](const platform::AdError& error) { log.Write("onError " + error.message); }));
}

void BannerTapsell::OnPause(bool paused) {
  cooldown_.OnPause(paused);
}

void BannerTapsell::OnQuit() {
  cooldown_.OnQuit();
}

void BannerTapsell::Report(nlohmann::json& dump) const {
  nlohmann::json me = cooldown_.Describe();
  if (me.is_null()) me = nlohmann::json::object();
  me["zone"] = Baner_Id;
  me["requests"] = requests_;
  dump["BannerTapsell"] = std::move(me);
}

}  // namespace velkora
