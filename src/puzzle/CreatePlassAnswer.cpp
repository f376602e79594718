/*
 * Rebuilds the bonus-word panel and pays its gifts. GetLength draws the list and the progress from
 * the manager's words and the stored threshold; BtnGiftPlass stores a gift with the next
 * threshold, sends the label flying and calls GetLength again; Update lands the coins when the
 * label arrives.
 */
#include "puzzle/CreatePlassAnswer.h"

#include "content/Keys.h"
#include "engine/Animator.h"
#include "engine/FieldReport.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Services.h"
#include "menus/AudioManager.h"
#include "platform/PrefsBatch.h"
#include "platform/SecurePrefs.h"
#include "platform/Text.h"
#include "platform/TextShaper.h"
#include "puzzle/Flight.h"
#include "puzzle/GameManager.h"
#include "rewards/Wallet.h"

namespace velkora {

void CreatePlassAnswer::GetLength() {
  item_plass = services().prefs.Get(keys::kItemPlass);
  for (engine::GameObject* entry : gm) {
    // Hidden at once so that the list's layout skips it before it is gone.
    entry->SetActive(false);
    scene().Destroy(entry);
  }
  // The entries are being destroyed, so their pointers must not stay in the list.
  gm.clear();
  const std::vector<std::u16string> empty;
  const std::vector<std::u16string>& words = _manager ? _manager->save_answerplass : empty;
  lenght = static_cast<int>(words.size());
  // 80 units for every two words, by integer division: 6 words give a height of 240.
  transform().set_size({400, 80.0f * static_cast<float>(lenght / 2)});
  if (prifab) {
    for (int k = 0; k < lenght; ++k) {
      engine::GameObject& entry = scene().Instantiate(prifab, &gameObject());
      gm.push_back(&entry);
      std::u16string line =
          u" -" + text::ToUtf16(std::to_string(k + 1)) + words[static_cast<size_t>(k)];
      if (auto* label = entry.GetComponent<engine::Label>())
        label->set_text(services().shaper.Shape(text::ToUtf8(line)));
    }
  }
  // Progress within the current ten: 13 words with the threshold at 20 fill (13 + 10 - 20) / 10 =
  // 0.3.
  if (img_gift_plass)
    img_gift_plass->set_fill_amount(static_cast<float>(lenght + 10 - item_plass) / 10.0f);
  if (txt_gift_plass)
    txt_gift_plass->set_text(std::to_string(lenght) + "/" + std::to_string(item_plass));
  if (lenght >= item_plass && btn_gift_plass) {
    btn_gift_plass->set_enabled(true);
    btn_gift_plass->Play("btn_gift_plass");
  }
}

void CreatePlassAnswer::BtnGiftPlass() {
  if (lenght < item_plass) return;
  if (_audio) _audio->PlayAudio();
  item_plass = item_plass + 10;
  {
    // The coins and the next threshold in one write: a kill can neither pay this gift
    // twice nor take it without paying.
    platform::PrefsBatch batch(services().prefs);
    if (_wallet) _wallet->Award(*this, coin);
    services().prefs.Set(keys::kItemPlass, item_plass);
  }
  if (txt_gift_item) txt_gift_item->set_text(std::to_string(coin));
  del = true;
  // Switched off before the refresh, since GetLength turns it on again when another gift is due:
  // with 25 words and the threshold raised from 10 to 20, the next one can be claimed at once.
  if (btn_gift_plass) btn_gift_plass->set_enabled(false);
  // GetLength reads item_plass back from the store, so the new threshold has to be written by now.
  GetLength();
}

void CreatePlassAnswer::Update() {
  if (!del || !txt_gift_item || !target) return;
  if (!Flight::Step(txt_gift_item->transform(), *target)) return;
  del = false;
  txt_gift_item->set_text("");
  Flight::Bump(target, "answerPlass");
  if (_wallet) _wallet->Land(*this);
}

void CreatePlassAnswer::DescribeFields(engine::FieldReport& report) const {
  report.Label("txt_gift_plass", txt_gift_plass);
  report.Label("txt_gift_item", txt_gift_item);
  report.Animator("btn_gift_plass", btn_gift_plass);
}

void CreatePlassAnswer::RegisterOperations(engine::Operations& ops) {
  ops.Add("GetLength", [this] { GetLength(); });
  ops.Add("BtnGiftPlass", [this] { BtnGiftPlass(); });
}

}  // namespace velkora
