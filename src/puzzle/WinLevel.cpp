#include "puzzle/WinLevel.h"

#include <algorithm>

#include "content/Keys.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/FieldReport.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Services.h"
#include "menus/AudioManager.h"
#include "menus/LevelManager.h"
#include "platform/Log.h"
#include "platform/PrefsBatch.h"
#include "platform/SecurePrefs.h"
#include "platform/Text.h"
#include "platform/TextShaper.h"
#include "puzzle/Flight.h"
#include "puzzle/GameManager.h"
#include "puzzle/InstantiateItem.h"
#include "rewards/Wallet.h"

namespace velkora {

int WinLevel::GiftAmount() const {
  return std::min(static_cast<int>(level_plass), kGiftCap);
}

void WinLevel::Start() {
  auto& prefs = services().prefs;
  level = prefs.Get(keys::kLevel);
  level_plass = prefs.Get(keys::kLevelPlass);
  if (txt_level) txt_level->set_text(std::to_string(GameManager::level_counter + 1));
  coin = GiftAmount();
  if (txt_coin_gift) txt_coin_gift->set_text(std::to_string(coin));
  if (GameManager::level_counter == 0 && panel_help) panel_help->SetActive(true);
}

void WinLevel::Update() {
  // A level the content does not have never starts its controller, so it is never won.
  const bool playing = _manager && _manager->gameObject().activeInHierarchy();
  if (playing && GameManager::win >= static_cast<int>(_manager->Answer.size())) {
    GameManager::win = 0;
    services().log.Write("WinLevel");
    LevelWin();
  }
  if (del && txt_gift_item && target && Flight::Step(txt_gift_item->transform(), *target)) {
    del = false;
    txt_gift_item->set_text("");
    Flight::Bump(target, "answerPlass");
    if (_wallet) _wallet->Land(*this);
    coin = GiftAmount();
    if (txt_coin_gift) txt_coin_gift->set_text(std::to_string(coin));
  }
  if (engine().BackPressed()) HomeGame();
}

void WinLevel::LevelWin() {
  if (_audio && _audio->music_source) _audio->music_source->Stop();
  PlayAudio();
  if (GameManager::level_counter == level) {
    _manager->save_word.clear();
    if (_item) _item->save_item.clear();
    _manager->save_letter.clear();
    // Crash order: the lists are emptied before "level" is raised, so a kill in between
    // costs at most this level's found rows (it is played again) and never lets them
    // pre-fill the next level. Used tiles go first: a found row whose tiles are back on
    // the board is harmless, while hidden tiles of a row not found would leave the level
    // unwinnable.
    _manager->SaveToList(_item ? _item->save_item : std::vector<std::u16string>{}, keys::kListItem);
    _manager->SaveToList(_manager->save_word, keys::kListWord);
    _manager->SaveToList(_manager->save_letter, keys::kListLetter);
    level = level + 1;
    services().prefs.Set(keys::kLevel, level);
  }
  if (txt_next && IsLastLevel())
    txt_next->set_text(services().shaper.Shape(text::ToUtf8(u"چالش‌ها")));
  if (panel_win_level) panel_win_level->SetActive(true);
  if (anim_win_level) {
    anim_win_level->set_enabled(true);
    anim_win_level->Play("panelOpen");
  }
  PointLevel();
}

void WinLevel::PlayAudio() {
  if (!services().prefs.Get(keys::kMusic)) return;
  if (!_audio || !_audio->audio_source || !_manager) return;
  _audio->audio_source->clip = _manager->audio_win;
  _audio->audio_source->Play();
}

void WinLevel::PointLevel() {
  lenght = level;
  if (img_gift_level)
    img_gift_level->set_fill_amount(static_cast<float>(level + kMilestoneStep - level_plass) /
                                    static_cast<float>(kMilestoneStep));
  if (txt_gift_level)
    txt_gift_level->set_text(std::to_string(lenght) + "/" + std::to_string(level_plass));
  if (lenght >= level_plass && btn_gift_level) {
    btn_gift_level->set_enabled(true);
    btn_gift_level->Play("btn_gift_plass");
  }
}

void WinLevel::BtnGiftLevel() {
  if (lenght < level_plass) return;
  if (_audio) _audio->PlayAudio();
  // While an earlier label still flies, `coin` still shows that label's amount; this
  // claim pays its own milestone.
  const int amount = del ? GiftAmount() : static_cast<int>(coin);
  level_plass = level_plass + kMilestoneStep;
  {
    // The coins and the next milestone in one write, so no kill pays a milestone twice.
    platform::PrefsBatch batch(services().prefs);
    if (_wallet) _wallet->Award(*this, amount);
    services().prefs.Set(keys::kLevelPlass, level_plass);
  }
  if (txt_gift_item) txt_gift_item->set_text(std::to_string(amount));
  del = true;
  if (btn_gift_level) btn_gift_level->set_enabled(false);
  PointLevel();
}

void WinLevel::NextLevel() {
  if (!next) return;
  next = false;
  if (_audio) _audio->PlayAudio();
  // After the last level there is no next one: home, where the challenge button is.
  if (IsLastLevel()) {
    engine().LoadScene("Menu");
    return;
  }
  GameManager::level_counter += 1;
  engine().LoadScene("Game");
}

bool WinLevel::IsLastLevel() const {
  return GameManager::level_counter + 1 >= LevelManager::number_level;
}

void WinLevel::HomeGame() {
  if (_audio) _audio->PlayAudio();
  engine().LoadScene("Menu");
}

void WinLevel::CloseHelp(int count) {
  for (engine::GameObject* page : help)
    if (page) page->SetActive(false);
  if (count >= 0 && static_cast<size_t>(count) < help.size() && help[static_cast<size_t>(count)])
    help[static_cast<size_t>(count)]->SetActive(true);
  if (count == 0 && panel_help) panel_help->SetActive(false);
}

void WinLevel::DescribeFields(engine::FieldReport& report) const {
  report.Object("panel_win_level", panel_win_level);
  report.Object("panel_help", panel_help);
  report.Animator("anim_win_level", anim_win_level);
  report.Label("txt_gift_level", txt_gift_level);
  report.Label("txt_next", txt_next);
  report.Label("txt_gift_item", txt_gift_item);
  report.Label("txt_level", txt_level);
  report.Label("txt_coin_gift", txt_coin_gift);
  report.Animator("btn_gift_level", btn_gift_level);
  for (size_t i = 0; i < help.size(); ++i)
    report.Object("help[" + std::to_string(i) + "]", help[i]);
}

void WinLevel::RegisterOperations(engine::Operations& ops) {
  ops.Add("PointLevel", [this] { PointLevel(); });
  ops.Add("BtnGiftLevel", [this] { BtnGiftLevel(); });
  ops.Add("NextLevel", [this] { NextLevel(); });
  ops.Add("HomeGame", [this] { HomeGame(); });
  ops.Add("CloseHelp", engine::Operations::Handler([this](const std::string& arg) {
            CloseHelp(engine::Operations::IntArgument(arg));
          }));
}

}  // namespace velkora
