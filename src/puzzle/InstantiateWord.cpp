/*
 * Builds the answer rows once, at Start, and places each one as it is created. CreateItem copies
 * the manager's answers, so they must be ready by then, and passes the rows in index order to
 * LayoutItems, which tracks the current line in count, rr and movY. A row is first centred alone;
 * when a second joins its line, MoveItem places both again.
 */
#include "puzzle/InstantiateWord.h"

#include <nlohmann/json.hpp>

#include "engine/DumpKey.h"
#include "engine/GameObject.h"
#include "platform/Text.h"
#include "puzzle/GameManager.h"
#include "puzzle/InstantiationLetter.h"

namespace velkora {

const engine::DumpKey kRowsKey("rows");

void InstantiateWord::Start() {
  CreateItem();
}

InstantiationLetter* InstantiateWord::Row(size_t j) const {
  return j < gm.size() && gm[j] ? gm[j]->GetComponent<InstantiationLetter>() : nullptr;
}

void InstantiateWord::CreateItem() {
  Answer = _manager ? _manager->Answer : std::vector<std::u16string>{};
  gm.assign(Answer.size(), nullptr);
  if (!prifab) return;
  for (size_t i = 0; i < Answer.size(); ++i) {
    engine::GameObject& row = scene().Instantiate(prifab, &gameObject());
    gm[i] = &row;
    // The row builds its cells from this text in its own Start, so it has to be set before that
    // runs.
    if (auto* letters = row.GetComponent<InstantiationLetter>()) letters->answer = Answer[i];
    row.transform().set_size({static_cast<float>(RowWidth(Answer[i].size())), 40});
    LayoutItems(static_cast<int>(i));
  }
}

void InstantiateWord::LayoutItems(int i) {
  engine::Transform& row = gm[static_cast<size_t>(i)]->transform();
  const int length = static_cast<int>(Answer[static_cast<size_t>(i)].size());
  count += length;
  // Lengths 7 then 6 make 13, which is over the limit, so the second row opens a new line with
  // count 6. rr stays 1, since it now counts that row alone.
  if (count > kLineCharacters) {
    movY -= kLineStep;
    count = length;
  } else {
    rr += 1;
  }
  engine::Vec2 p = row.local_position();
  row.set_local_position({p.x, p.y + static_cast<float>(movY)});
  // The line is full. Both rows already have their y, so lowering movY here affects only the rows
  // that follow.
  if (rr >= 2) {
    count = 0;
    rr = 0;
    movY -= kLineStep;
    MoveItem(i);
  } else {
    row.set_local_position({-(kStripWidth - row.size().x) * 0.5f, row.local_position().y});
  }
}

void InstantiateWord::MoveItem(int i) {
  engine::Transform& left = gm[static_cast<size_t>(i)]->transform();
  engine::Transform& right = gm[static_cast<size_t>(i) - 1]->transform();
  const float a = right.size().x, b = left.size().x;
  // Lengths 5 and 4 give widths 208 and 166, so m = (544 - 374 - 40) / 2 = 65 and the x values are
  // -65 and -313. A pair with twelve characters is 500 wide together and still leaves m = 2.
  const float m = (kStripWidth - (a + b) - 40) * 0.5f;
  right.set_local_position({-m, right.local_position().y});
  left.set_local_position({-(a + 40 + m), left.local_position().y});
}

void InstantiateWord::Report(nlohmann::json& dump) const {
  nlohmann::json rows = nlohmann::json::array();
  for (size_t j = 0; j < gm.size(); ++j) {
    InstantiationLetter* row = Row(j);
    if (!row) continue;
    nlohmann::json revealed = nlohmann::json::array();
    for (size_t k = 0; k < row->ans.size(); ++k)
      if (row->Revealed(k)) revealed.push_back(k);
    engine::Vec2 p = gm[j]->transform().local_position();
    rows.push_back({{"answer", text::ToUtf8(row->answer)},
                    {"found", row->win},
                    {"revealed", revealed},
                    {"plate", row->plate() != nullptr && row->plate()->activeSelf()},
                    {"x", p.x},
                    {"y", p.y},
                    {"width", gm[j]->transform().size().x}});
  }
  dump["rows"] = rows;
}

}  // namespace velkora
