/*
 * Places an object's active children in rows centred on x = 0, each row filled from the right and
 * the next one below it.
 */
#include "scenes/ListGrid.h"

#include "engine/GameObject.h"

namespace velkora::scenes {

void ListGrid::Arrange() {
  int k = 0;
  const float width = cell.x * static_cast<float>(columns);
  for (engine::GameObject* child : gameObject().children()) {
    // A hidden child leaves no gap, because k moves on only for active ones.
    if (!child->activeSelf()) continue;
    const int column = k % columns, line = k / columns;
    // Column 0 is the rightmost: the list reads right to left.
    const float x = width / 2 - cell.x * (static_cast<float>(column) + 0.5f);
    const float y = -cell.y * (static_cast<float>(line) + 0.5f);
    if (!(child->transform().local_position() == engine::Vec2{x, y}))
      child->transform().set_local_position({x, y});
    ++k;
  }
}

}  // namespace velkora::scenes
