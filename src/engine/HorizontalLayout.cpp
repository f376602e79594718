/*
 * Works in two passes over the children: the first sums the active widths, the second hands out
 * positions from the row's left edge.
 */
#include "engine/HorizontalLayout.h"

#include "engine/GameObject.h"

namespace velkora::engine {

void HorizontalLayout::Arrange() {
  float total = 0;
  int n = 0;
  for (GameObject* c : gameObject().children())
    if (c->activeSelf()) {
      total += c->transform().size().x;
      ++n;
    }
  if (n == 0) return;
  total += spacing * static_cast<float>(n - 1);
  // Centre of our rectangle in local space.
  Vec2 size = transform().size(), pivot = transform().pivot();
  float cx = (0.5f - pivot.x) * size.x, cy = (0.5f - pivot.y) * size.y;
  float x = cx - total / 2;
  for (GameObject* c : gameObject().children()) {
    if (!c->activeSelf()) continue;
    Transform& t = c->transform();
    float w = t.size().x;
    // `x` is the child's left edge, so a width of 100 with pivot 0.5 puts its position 50 further
    // right.
    Vec2 want{x + t.pivot().x * w, cy + (t.pivot().y - 0.5f) * t.size().y};
    if (!(t.local_position() == want)) t.set_local_position(want);
    x += w + spacing;
  }
}

}  // namespace velkora::engine
