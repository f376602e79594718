/*
 * Runs the main menu: shows progress, loads the game or the level map, opens the channel and store
 * pages, and checks for a newer version. Start reads progress first, because the choice between
 * the next-level and finished objects depends on it, then starts two coroutines. GetVersion raises
 * version_checked_ when it ends, and AskPromo waits for that flag before fetching the promo.
 */
#include "menus/Manager.h"

#include "content/Keys.h"
#include "engine/Animator.h"
#include "engine/AppHost.h"
#include "engine/Engine.h"
#include "engine/FieldReport.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/ServiceGet.h"
#include "engine/Services.h"
#include "menus/AudioManager.h"
#include "menus/LevelManager.h"
#include "platform/AndroidBridge.h"
#include "platform/Log.h"
#include "platform/SecurePrefs.h"
#include "platform/Text.h"
#include "promo/BannerTabligh.h"
#include "puzzle/GameManager.h"

namespace velkora {

// Static, so it outlives this component: returning to the menu does not fetch the promo again.
bool Manager::promo_asked = false;

Manager::Manager(std::string_view service_base)
    : url(engine::ServiceGet::Url(service_base, kVersionPath)) {}

void Manager::Start() {
  auto& app = services().app;
  app.KeepScreenOn(true);
  if (app.IsFullScreen()) app.SetFullScreen(false);
  level = services().prefs.Get(keys::kLevel);
  const bool finished = AllLevelsSolved();
  if (gm_next) gm_next->SetActive(!finished);
  if (gm_finished) gm_finished->SetActive(finished);
  StartCoroutine(GetVersion());
  StartCoroutine(AskPromo());
}

engine::Task Manager::AskPromo() {
  engine::WaitUntil checked([this] { return version_checked_; });
  // If the check has already ended, the condition is true at once and the sequence goes on without
  // suspending.
  co_await checked;
  // With no tabligh the flag stays down, so a later menu that has one can still ask.
  if (promo_asked || tabligh == nullptr) co_return;
  promo_asked = true;
  tabligh->Fetch();
}

void Manager::Update() {
  // Progress is the zero-based index of the next level, so 24 is shown as 25.
  if (txt_level) txt_level->set_text(std::to_string(level + 1));
  if (engine().BackPressed()) services().app.Quit();
}

void Manager::Click() {
  if (_audio) _audio->PlayAudio();
}

bool Manager::AllLevelsSolved() const {
  return level >= LevelManager::number_level;
}

void Manager::PlayGame() {
  Click();

  if (panel_wait) panel_wait->SetActive(true);
  const int last = LevelManager::number_level - 1;
  // With everything solved, progress is 1700, one past the last index, so the last level (index
  // 1699) opens instead.
  GameManager::level_counter = level < LevelManager::number_level ? static_cast<int>(level) : last;
  engine().LoadScene("Game");
}

void Manager::LevelGame() {
  Click();
  if (panel_wait) panel_wait->SetActive(true);
  engine().LoadScene("Level");
}

void Manager::Telegram() {
  Click();
  services().android.OpenUrl(telegram);
}

void Manager::About() {
  Click();
  if (!panel_about) return;
  const char* state = "panelClose";  // the panel stays active; the state's end hides it
  // The panel's own active state decides the direction, so no separate flag has to be kept in
  // step. When opening, the panel is activated before its animation is played.
  if (!panel_about->activeSelf()) {
    panel_about->SetActive(true);
    state = "panelOpen";
  }
  if (anim_about) {
    anim_about->set_enabled(true);
    anim_about->Play(state);
  }
}

void Manager::UpdateBazar() {
  Click();
  OpenStore(false);
}

void Manager::LikeBazar() {
  Click();
  OpenStore(true);
}

void Manager::OpenStore(bool rate) {
  auto& android = services().android;
  platform::Intent intent;
  // Only a rating request sets an action; an update request leaves the intent's default in place.
  if (rate) intent.action = android.StaticField("android.content.Intent", "ACTION_EDIT");
  intent.data = bazaar_details + PackageName;
  intent.package = std::string(kStorePackage);
  android.StartActivity(intent);
}

void Manager::Exit() {
  services().app.Quit();
}

engine::Task Manager::GetVersion() {
  // However the check ends, the promo may be asked for after it.
  struct Checked {
    bool& flag;
    // A destructor covers every co_return below as well as an exception, so a new early exit needs
    // no code of its own to release AskPromo.
    ~Checked() { flag = true; }
  } checked{version_checked_};
  engine::ServiceGet get(*this, "GetVersion", url);
  const platform::WebResponse& r = co_await get;
  if (r.network_error) {
    services().log.Write(r.error.empty() ? "GetVersion: network error" : r.error);
    co_return;
  }
  long long newest = 0;
  if (!text::ParseIntLenient(r.body, newest)) {
    // The start of the body is enough to tell an error page; one log line, however long.
    std::string start = r.body.substr(0, 64);
    for (char& ch : start)
      if (ch == '\n' || ch == '\r') ch = ' ';
    services().log.Write("GetVersion: the reply is not a version number (status " +
                         std::to_string(r.status) + "): " + start);
    co_return;
  }
  // Only a strictly greater number shows the button: with version 12 a reply of 13 does, while 12
  // or 11 leaves it as it is.
  if (newest > version && btn_update) btn_update->SetActive(true);
}

void Manager::DescribeFields(engine::FieldReport& report) const {
  report.Label("txt_level", txt_level);
  report.Object("panel_about", panel_about);
  report.Object("panel_wait", panel_wait);
  report.Object("btn_update", btn_update);
  report.Object("gm_next", gm_next);
  report.Object("gm_finished", gm_finished);
  report.Animator("anim_about", anim_about);
}

void Manager::RegisterOperations(engine::Operations& ops) {
  ops.Add("PlayGame", [this] { PlayGame(); });
  ops.Add("LevelGame", [this] { LevelGame(); });
  ops.Add("Telegram", [this] { Telegram(); });
  ops.Add("About", [this] { About(); });
  ops.Add("UpdateBazar", [this] { UpdateBazar(); });
  ops.Add("LikeBazar", [this] { LikeBazar(); });
  ops.Add("Exit", [this] { Exit(); });
  // A Task starts suspended and destroys its frame when dropped, so calling GetVersion() without
  // StartCoroutine would run none of it.
  ops.Add("GetVersion", [this] { StartCoroutine(GetVersion()); });
}

}  // namespace velkora
