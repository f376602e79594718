/*
 * Places the letter cells held by the row's InstantiationLetter, counting slots in the answer
 * separately from cells so that a space uses up width but no cell.
 */
#include "scenes/RowCells.h"

#include "engine/GameObject.h"
#include "puzzle/InstantiationLetter.h"

namespace velkora::scenes {

void RowCells::Arrange() {
  auto* row = gameObject().GetComponent<InstantiationLetter>();
  if (!row) return;
  const engine::Vec2 size = transform().size(), pivot = transform().pivot();
  const float right = (1 - pivot.x) * size.x;
  const float y = (0.5f - pivot.y) * size.y;
  size_t letter = 0;
  // With pivot x 1, cell 40 and spacing 2, slots 0 and 1 centre at -20 and -62; after a space in
  // slot 2, the third cell goes to slot 3 at -146.
  for (size_t slot = 0; slot < row->answer.size(); ++slot) {
    if (row->answer[slot] == u' ') continue;
    engine::GameObject* c = letter < row->gm.size() ? row->gm[letter] : nullptr;
    ++letter;
    if (!c) continue;
    const engine::Vec2 want{right - static_cast<float>(slot) * (cell + spacing) - cell / 2, y};
    if (!(c->transform().local_position() == want)) c->transform().set_local_position(want);
  }
}

}  // namespace velkora::scenes
