/*
 * Watches the shared GameManager::win counter each frame and runs the end of a challenge when it
 * reaches the number of answers. ChaleshWin saves the new level and awards the coins first, then
 * opens the panel and starts ActiveGift. That only sets del after a second; Update then moves the
 * reward label until it lands. The coins are therefore awarded well before the wallet's Land call.
 */
#include "puzzle/WinChalesh.h"

#include "content/Keys.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/FieldReport.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Services.h"
#include "menus/AudioManager.h"
#include "platform/Log.h"
#include "platform/PrefsBatch.h"
#include "platform/SecurePrefs.h"
#include "puzzle/Flight.h"
#include "puzzle/GameManager.h"
#include "rewards/Wallet.h"

namespace velkora {

void WinChalesh::Start() {
  level = services().prefs.Get(keys::kLevelChalesh);
  if (txt_level) txt_level->set_text(std::to_string(GameManager::level_counter + 1));
  if (txt_gift_item) txt_gift_item->set_text(std::to_string(coin));
}

void WinChalesh::Update() {
  // A challenge the content does not have never starts its controller, so it is never won.
  const bool playing = _manager && _manager->gameObject().activeInHierarchy();
  if (playing && GameManager::win >= static_cast<int>(_manager->Answer.size())) {
    // Resetting the counter first makes the win count once; left as it is, the condition would
    // hold on the next frame and pay again.
    GameManager::win = 0;
    services().log.Write("WinChalesh");
    ChaleshWin();
  }
  // Step is reached only while del is set and both ends exist, and it moves the label one step per
  // frame until it reports arrival.
  if (del && txt_gift_item && target && Flight::Step(txt_gift_item->transform(), *target)) {
    del = false;
    txt_gift_item->set_text("");
    Flight::Bump(target, "answerPlass");
    if (_wallet) _wallet->Land(*this);
  }
  if (engine().BackPressed()) HomeGame();
}

void WinChalesh::ChaleshWin() {
  if (_audio && _audio->music_source) _audio->music_source->Stop();
  PlayAudio();
  level = level + 1;
  {
    // The win and its coins in one write: a kill keeps both or neither.
    auto& prefs = services().prefs;
    // The batch lasts to the closing brace, so the level and the award must both stay inside this
    // block.
    platform::PrefsBatch batch(prefs);
    prefs.Set(keys::kLevelChalesh, level);
    if (_wallet) _wallet->Award(*this, coin);
  }
  if (panel_win_level) panel_win_level->SetActive(true);
  if (anim_win_level) {
    anim_win_level->set_enabled(true);
    anim_win_level->Play("panelOpen");
  }
  StartCoroutine(ActiveGift());
}

void WinChalesh::PlayAudio() {
  if (!services().prefs.Get(keys::kMusic)) return;
  // The win clip belongs to the manager, so without one there is nothing to play.
  if (!_audio || !_audio->audio_source || !_manager) return;
  _audio->audio_source->clip = _manager->audio_win;
  _audio->audio_source->Play();
}

engine::Task WinChalesh::ActiveGift() {
  co_await engine::Seconds(1);
  del = true;
}

void WinChalesh::HomeGame() {
  // This is the AudioManager's own PlayAudio, not the win sound above, so the music setting is not
  // checked here.
  if (_audio) _audio->PlayAudio();
  engine().LoadScene("Menu");
}

void WinChalesh::DescribeFields(engine::FieldReport& report) const {
  report.Object("panel_win_level", panel_win_level);
  report.Animator("anim_win_level", anim_win_level);
  report.Label("txt_level", txt_level);
  report.Label("txt_gift_item", txt_gift_item);
}

void WinChalesh::RegisterOperations(engine::Operations& ops) {
  ops.Add("HomeGame", [this] { HomeGame(); });
}

}  // namespace velkora
