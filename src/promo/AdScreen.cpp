/*
 * Mirrors the ad client's current ad into the panel. Update asks for that ad anew and keeps no
 * copy, so the panel follows the client however the ad ended.
 */
#include "promo/AdScreen.h"

#include "engine/FieldReport.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Operations.h"
#include "engine/Services.h"
#include "menus/AudioManager.h"
#include "platform/AdClient.h"

namespace velkora {

void AdScreen::Update() {
  auto ad = services().ads.OnScreen();
  if (!panel_ad) return;
  if (!ad) {
    if (panel_ad->activeSelf()) panel_ad->SetActive(false);
    return;
  }
  if (!panel_ad->activeSelf()) panel_ad->SetActive(true);
  // At zero the countdown goes blank and gm_done appears in its place.
  if (txt_time) txt_time->set_text(ad->seconds_left > 0 ? std::to_string(ad->seconds_left) : "");
  if (gm_done) gm_done->SetActive(ad->seconds_left == 0);
}

void AdScreen::CloseAd() {
  if (_audio) _audio->PlayAudio();
  services().ads.CloseOnScreen();
  // Hidden here at once; otherwise the panel would stay up until the next Update.
  if (panel_ad) panel_ad->SetActive(false);
}

void AdScreen::DescribeFields(engine::FieldReport& report) const {
  report.Object("panel_ad", panel_ad);
  report.Label("txt_time", txt_time);
  report.Object("gm_done", gm_done);
}

void AdScreen::RegisterOperations(engine::Operations& ops) {
  ops.Add("CloseAd", [this] { CloseAd(); });
}

}  // namespace velkora
