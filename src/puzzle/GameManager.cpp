#include "puzzle/GameManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/Keys.h"
#include "engine/Animator.h"
#include "engine/AppHost.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/DumpKey.h"
#include "engine/Engine.h"
#include "engine/FieldReport.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Services.h"
#include "menus/AudioManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/PrefsBatch.h"
#include "platform/SecurePrefs.h"
#include "platform/Text.h"
#include "platform/TextShaper.h"
#include "puzzle/CreatePlassAnswer.h"
#include "puzzle/InstantiateItem.h"
#include "puzzle/InstantiateWord.h"
#include "puzzle/InstantiationLetter.h"
#include "puzzle/ItemWord.h"
#include "promo/MoviTapsell.h"
#include "puzzle/ListFile.h"
#include "rewards/ShopCoin.h"
#include "rewards/Wallet.h"


namespace velkora {

const engine::DumpKey kLevelKey("level");

std::u16string GameManager::level_answer;
int GameManager::win = 0;
int GameManager::level_counter = 0;
platform::Obscured<int> GameManager::coin;

namespace {

const std::u16string kNotEnoughCoins = u"سکه های شما کافی نمی باشد";

std::u16string Decimal(int n) {
  return text::ToUtf16(std::to_string(n));
}

nlohmann::json Utf8Array(const std::vector<std::u16string>& texts) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& t : texts) out.push_back(text::ToUtf8(t));
  return out;
}

}  // namespace

bool GameManager::ProgressCondition() const {
  return level == level_counter && name_sine == u"Game";
}

void GameManager::Start() {
  services().app.KeepScreenOn(true);
  win = 0;
  level_answer.clear();
  shaped_for_.clear();
  if (txt_answer) txt_answer->set_text("");
  save_answerplass.clear();
  save_letter.clear();
  save_word.clear();
  const std::u16string number = Decimal(level_counter + 1);
  if (txt_level) txt_level->set_text(services().shaper.Shape(text::ToUtf8(u" چالش" + number)));
  if (txt_issue) txt_issue->set_text(services().shaper.Shape(text::ToUtf8(u" -" + number + Issue)));
  level = services().prefs.Get(keys::kLevel);
  LoadLevel();
}

void GameManager::LoadLevel() {
  if (ProgressCondition()) {
    // Entries checked when a list of an older version is adopted: cells and rows of
    // this level.
    LoadToList(save_letter, keys::kListLetter, [this](const std::u16string& e) {
      std::vector<std::u16string> parts = text::Split(e, u',');
      const int j = parts.size() == 2 ? ListFile::Index(parts[0], Answer.size()) : -1;
      return j >= 0 && ListFile::Index(parts[1], Cells(static_cast<size_t>(j))) >= 0;
    });
    LoadToList(save_word, keys::kListWord, [this](const std::u16string& e) {
      return ListFile::Index(e, Answer.size()) >= 0;
    });
    RestorePaidLetter();
    StartCoroutine(ShowLetter());
  }
  // A bonus word of an older list counts only when the content has it, in either scene.
  LoadToList(save_answerplass, keys::kListAnswerPlass,
             [this](const std::u16string& e) { return is_bonus_word && is_bonus_word(e); });
  count = 0;
  for (const auto& a : Answer) count = std::max(count, static_cast<int>(a.size()));
}

void GameManager::Update() {
  ImageAnswer();
  CheckAnswer();
  CheckAnswerPlass();
}

void GameManager::ImageAnswer() {
  if (!txt_answer) return;
  // The plate follows the text shown since the previous frame.
  const size_t shown = text::Utf16Length(txt_answer->text());
  if (img_answer) {
    img_answer->transform().set_size(
        shown >= 1 ? engine::Vec2{20.0f * static_cast<float>(shown) + 60.0f, 60.0f}
                   : engine::Vec2{0, 0});
  }
  if (level_answer != shaped_for_) {
    txt_answer->set_text(services().shaper.Shape(text::ToUtf8(level_answer)));
    shaped_for_ = level_answer;
  }
  if (text::Utf16Length(txt_answer->text()) > static_cast<size_t>(count)) {
    level_answer.clear();
    PlaySound(audio_error);
    SetMainOnEveryTile();
  }
}

void GameManager::CheckAnswer() {
  for (size_t i = 0; i < Answer.size(); ++i) {
    if (level_answer != Answer[i]) continue;
    InstantiationLetter* row = nullptr;
    size_t j = 0;
    for (; _word && j < _word->gm.size(); ++j) {
      InstantiationLetter* r = _word->Row(j);
      if (r && r->answer == level_answer) {
        row = r;
        break;
      }
    }
    if (!row || row->win) continue;
    row->ShowAnswer();
    save_word.push_back(Decimal(static_cast<int>(j)));
    PlaySound(audio_answer);
    level_answer.clear();
    bool used = false;
    for (size_t t = 0; _item && t < _item->gm.size(); ++t) {
      auto* tile = _item->gm[t] ? _item->gm[t]->GetComponent<ItemWord>() : nullptr;
      // A tile already sent to a row is used up; it is never taken (or listed) twice.
      if (!tile || !tile->active || tile->del || !tile->gameObject().activeSelf()) continue;
      tile->del = true;
      tile->target = &row->transform();
      _item->save_item.push_back(Decimal(static_cast<int>(t)));
      used = true;
    }
    if (!ProgressCondition()) continue;
    // Crash order: both tags in one store write, then the row, then its tiles (one write
    // for all of them). A kill after the tags leaves both old files genuine (each matches
    // its earlier tag); one between the files leaves the row found with its tiles back on
    // the board, which is harmless, while the other order would hide tiles of a row not
    // found and leave the level unwinnable.
    {
      platform::PrefsBatch batch(services().prefs);
      ListFile::Sign(services(), save_word, keys::kListWord, level);
      if (used) ListFile::Sign(services(), _item->save_item, keys::kListItem, level);
    }
    ListFile::Write(services(), save_word, keys::kListWord);
    if (used) ListFile::Write(services(), _item->save_item, keys::kListItem);
  }
}

void GameManager::CheckAnswerPlass() {
  for (size_t i = 0; i < Answer_Plass.size(); ++i) {
    if (level_answer != Answer_Plass[i]) continue;
    if (std::find(save_answerplass.begin(), save_answerplass.end(), level_answer) !=
        save_answerplass.end())
      continue;
    if (_item) {
      for (engine::GameObject* o : _item->gm) {
        auto* tile = o ? o->GetComponent<ItemWord>() : nullptr;
        if (!tile || !tile->active) continue;
        tile->plass = true;
        tile->target = anim_plass ? &anim_plass->transform() : nullptr;
      }
    }
    PlaySound(audio_answer_plass);
    save_answerplass.push_back(level_answer);
    SaveToList(save_answerplass, keys::kListAnswerPlass);
  }
}

void GameManager::PlayAudio() {
  if (!_audio || !_audio->audio_source) return;
  if (services().prefs.Get(keys::kAudio)) _audio->audio_source->Play();
}

void GameManager::PlaySound(const engine::AudioClip& clip) {
  if (!_audio || !_audio->audio_source) return;
  _audio->audio_source->clip = clip;
  PlayAudio();
}

void GameManager::SetMainOnEveryTile() {
  if (!_item) return;
  for (engine::GameObject* o : _item->gm)
    if (auto* tile = o ? o->GetComponent<ItemWord>() : nullptr) tile->main = true;
}

int GameManager::ListLevel(std::string_view file_name) const {
  return file_name == keys::kListAnswerPlass ? ListFile::kWholeGame : level;
}

size_t GameManager::Cells(size_t row) const {
  if (row >= Answer.size()) return 0;
  return static_cast<size_t>(std::count_if(Answer[row].begin(), Answer[row].end(),
                                           [](char16_t c) { return c != u' '; }));
}

void GameManager::SaveToList(const std::vector<std::u16string>& list, std::string_view file_name) {
  ListFile::Save(services(), list, file_name, ListLevel(file_name));
}

void GameManager::LoadToList(std::vector<std::u16string>& list, std::string_view file_name,
                             const std::function<bool(const std::u16string&)>& fits) {
  ListFile::Load(services(), list, file_name, ListLevel(file_name), fits);
}

void GameManager::RestorePaidLetter() {
  auto& prefs = services().prefs;
  if (prefs.Get(keys::kPaidLetterLevel) != level) return;
  const int paid = prefs.Get(keys::kPaidLetter);
  if (paid < 0) return;
  const std::u16string entry =
      Decimal(paid / kPaidLetterRow) + u"," + Decimal(paid % kPaidLetterRow);
  if (std::find(save_letter.begin(), save_letter.end(), entry) != save_letter.end()) return;
  services().log.Write("ListLetter: the letter paid for before the last stop is added again");
  save_letter.push_back(entry);
  SaveToList(save_letter, keys::kListLetter);
}

engine::Task GameManager::ShowLetter() {
  co_await engine::Seconds(0.1);
  const size_t rows = _word ? _word->gm.size() : 0;
  // Entries that do not fit this level (a damaged file, changed content) are skipped;
  // the rest of the restore goes on.
  for (const auto& entry : save_word) {
    int j = ListFile::Index(entry, rows);
    InstantiationLetter* row = j >= 0 ? _word->Row(static_cast<size_t>(j)) : nullptr;
    if (!row) {
      services().log.Write("ListWord: skipped entry \"" + text::ToUtf8(entry) + "\"");
      continue;
    }
    row->ShowAnswer();
  }
  for (const auto& entry : save_letter) {
    std::vector<std::u16string> parts = text::Split(entry, u',');
    int j = parts.size() == 2 ? ListFile::Index(parts[0], rows) : -1;
    InstantiationLetter* row = j >= 0 ? _word->Row(static_cast<size_t>(j)) : nullptr;
    int k = row ? ListFile::Index(parts[1], row->ans.size()) : -1;
    if (k < 0 || !row->Reveal(static_cast<size_t>(k))) {
      services().log.Write("ListLetter: skipped entry \"" + text::ToUtf8(entry) + "\"");
      continue;
    }
  }
}

engine::Task GameManager::ActiveCheck() {
  co_await engine::Seconds(2);
  if (btn_change) btn_change->set_interactable(true);
}

// --- buttons -------------------------------------------------------------------

void GameManager::AnswerPlass() {
  if (_audio) _audio->PlayAudio();
  if (!panel_plass) return;
  if (panel_plass->activeSelf()) {
    // The closing animation deactivates the panel at its end.
    if (anim_panel_plass) {
      anim_panel_plass->set_enabled(true);
      anim_panel_plass->Play("panelClose");
    }
    return;
  }
  panel_plass->SetActive(true);
  if (anim_panel_plass) {
    anim_panel_plass->set_enabled(true);
    anim_panel_plass->Play("panelOpen");
  }
  if (_plass) _plass->GetLength();
}

void GameManager::ChangPlace() {
  if (!btn_change || !btn_change->interactable()) return;
  if (_audio) _audio->PlayAudio();
  btn_change->set_interactable(false);
  if (_item)
    for (engine::GameObject* o : _item->gm)
      if (auto* tile = o ? o->GetComponent<ItemWord>() : nullptr) tile->addforce = true;
  StartCoroutine(ActiveCheck());
}

void GameManager::RemoveWord() {
  if (_audio) _audio->PlayAudio();
  level_answer.clear();
  SetMainOnEveryTile();
}

void GameManager::Refresh() {
  save_word.clear();
  if (_item) _item->save_item.clear();
  if (ProgressCondition()) {
    // Tiles first, for the reason given in CheckAnswer: a kill in between leaves found
    // rows with their tiles back on the board, never hidden tiles of rows not found.
    SaveToList(_item ? _item->save_item : std::vector<std::u16string>{}, keys::kListItem);
    SaveToList(save_word, keys::kListWord);
  }
  engine().LoadScene("Game");
}

void GameManager::RefreshChalesh() {
  engine().LoadScene("Chalesh");
}

void GameManager::MoviTap() {
  if (!_movi) return;
  _movi->Show();
  _movi->mov_game = true;
}

// --- hints ---------------------------------------------------------------------

bool GameManager::AnyHiddenLetter() const {
  if (!_word) return false;
  for (size_t j = 0; j < _word->gm.size(); ++j)
    if (InstantiationLetter* row = _word->Row(j))
      for (size_t k = 0; k < row->ans.size(); ++k)
        if (!row->Revealed(k)) return true;
  return false;
}

void GameManager::SearchLetter() {
  for (;;) {
    if (_audio) _audio->PlayAudio();
    if (!_wallet || !_wallet->CanAfford(kLetterHintCost)) {
      if (_shop) _shop->ShowAlarm(kNotEnoughCoins);
      return;
    }
    // Without this end the redraw below would never stop: nothing is revealed and
    // nothing is taken.
    if (!AnyHiddenLetter()) return;
    const int a = services().random.Range(0, static_cast<int>(_word->gm.size()));
    InstantiationLetter* row = _word->Row(static_cast<size_t>(a));
    if (!row) continue;
    size_t k = 0;
    while (k < row->ans.size() && row->Revealed(k)) ++k;
    if (k == row->ans.size()) continue;
    row->Reveal(k);
    save_letter.push_back(Decimal(a) + u"," + Decimal(static_cast<int>(k)));
    if (!ProgressCondition()) {
      _wallet->Spend(kLetterHintCost);
      return;
    }
    // Crash order: the coins go first, in one write with a note of the letter they paid
    // for and the list's new tag; then the letter list. Listing the letter first would
    // let a kill give it away. A kill between the two writes loses nothing: the old list
    // is still genuine, and the next start finds the paid letter missing and adds it
    // (RestorePaidLetter).
    {
      platform::PrefsBatch batch(services().prefs);
      _wallet->Spend(kLetterHintCost);
      services().prefs.Set(keys::kPaidLetterLevel, level);
      services().prefs.Set(keys::kPaidLetter, a * kPaidLetterRow + static_cast<int>(k));
      ListFile::Sign(services(), save_letter, keys::kListLetter, level);
    }
    ListFile::Write(services(), save_letter, keys::kListLetter);
    return;
  }
}

void GameManager::SearchWord() {
  if (_audio) _audio->PlayAudio();
  if (!_wallet || !_wallet->CanAfford(kWordHintCost)) {
    if (_shop) _shop->ShowAlarm(kNotEnoughCoins);
    return;
  }
  if (_word && _item) {
    for (size_t r = 0; r < _word->gm.size(); ++r) {
      InstantiationLetter* row = _word->Row(r);
      if (!row || row->win) continue;
      for (engine::GameObject* o : _item->gm) {
        auto* tile = o ? o->GetComponent<ItemWord>() : nullptr;
        if (!tile || tile->search != static_cast<int>(r)) continue;
        if (auto* anim = o->GetComponent<engine::Animator>()) anim->set_enabled(true);
        if (engine::GameObject* badge = o->child(1))
          if (auto* label = badge->GetComponent<engine::Label>()) label->set_enabled(true);
      }
      break;
    }
  }
  _wallet->Spend(kWordHintCost);
}

// --- automation ----------------------------------------------------------------

void GameManager::DescribeFields(engine::FieldReport& report) const {
  report.Button("btn_change", btn_change);
  report.Label("txt_answer", txt_answer);
  report.Label("txt_issue", txt_issue);
  report.Label("txt_level", txt_level);
  report.Animator("anim_panel_plass", anim_panel_plass);
  report.Object("panel_plass", panel_plass);
  report.Object("anim_plass", anim_plass);
}

void GameManager::RegisterOperations(engine::Operations& ops) {
  ops.Add("SearchLetter", [this] { SearchLetter(); });
  ops.Add("SearchWord", [this] { SearchWord(); });
  ops.Add("MoviTap", [this] { MoviTap(); });
  ops.Add("AnswerPlass", [this] { AnswerPlass(); });
  ops.Add("ChangPlace", [this] { ChangPlace(); });
  ops.Add("RemoveWord", [this] { RemoveWord(); });
  ops.Add("Refresh", [this] { Refresh(); });
  ops.Add("RefreshChalesh", [this] { RefreshChalesh(); });
}

void GameManager::Report(nlohmann::json& dump) const {
  dump["level"] = {{"issue", text::ToUtf8(Issue)}, {"answers", Utf8Array(Answer)},
                   {"pieces", Utf8Array(Horof)},   {"count_answer", count_answer},
                   {"count_search", count_search}, {"bonus", Utf8Array(Answer_Plass)}};
}

}  // namespace velkora
