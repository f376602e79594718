#include "puzzle/InstantiationLetter.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/FieldReport.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "platform/Text.h"
#include "puzzle/GameManager.h"
#include "puzzle/ImgAnswer.h"

namespace velkora {

namespace {
engine::Label* LetterLabel(engine::GameObject* cell) {
  engine::GameObject* child = cell ? cell->child(0) : nullptr;
  return child ? child->GetComponent<engine::Label>() : nullptr;
}
}  // namespace

void InstantiationLetter::Start() {
  CreateItem();
}

void InstantiationLetter::CreateItem() {
  gm.assign(answer.size(), nullptr);
  ans.clear();
  std::copy_if(answer.begin(), answer.end(), std::back_inserter(ans),
               [](char16_t c) { return c != u' '; });
  if (!prifab1) return;
  // Last letter first: the first letter's cell ends up as the row's last child, which
  // the row's left-to-right layout puts at its right-hand end.
  for (size_t k = ans.size(); k-- > 0;) {
    engine::GameObject& cell = scene().Instantiate(prifab1, &gameObject());
    gm[k] = &cell;
    if (engine::Label* label = LetterLabel(&cell))
      label->set_text(text::ToUtf8(std::u16string_view(&ans[k], 1)));
    // A zero-width non-joiner has nothing to show or to hint: its cell keeps its place
    // in the row but shows no box and counts as revealed from the start.
    if (ans[k] == kZwnj) {
      if (auto* box = cell.GetComponent<engine::Image>()) box->set_enabled(false);
      Reveal(k);
    }
  }
}

bool InstantiationLetter::Revealed(size_t k) const {
  engine::Label* label = k < ans.size() ? LetterLabel(gm[k]) : nullptr;
  return label && label->enabled();
}

bool InstantiationLetter::Reveal(size_t k) {
  engine::Label* label = k < ans.size() ? LetterLabel(gm[k]) : nullptr;
  if (!label) return false;
  label->set_enabled(true);
  return true;
}

void InstantiationLetter::ShowAnswer() {
  if (win) return;
  win = true;
  for (size_t k = 0; k < ans.size(); ++k) Reveal(k);
  StartCoroutine(UnActiveLetter());
}

engine::Task InstantiationLetter::UnActiveLetter() {
  co_await engine::Seconds(0.5);
  for (size_t k = 0; k < ans.size(); ++k)
    if (gm[k]) gm[k]->SetActive(false);
  if (prifab2) {
    engine::GameObject& plate = scene().Instantiate(prifab2, &gameObject());
    plate_ = &plate;
    if (auto* anim = plate.GetComponent<engine::Animator>()) anim->Play("img_answer");
    if (auto* img = plate.GetComponent<ImgAnswer>()) img->answer = answer;
  }
  GameManager::win += 1;
}

void InstantiationLetter::RegisterOperations(engine::Operations& ops) {
  ops.Add("ShowAnswer", [this] { ShowAnswer(); });
}

}  // namespace velkora
