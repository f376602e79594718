/*
 * Cancels the parent's world scale with its reciprocal: a parent at 0.5 gives a local scale of 2.
 */
#include "scenes/CanvasCover.h"

#include "engine/GameObject.h"

namespace velkora::scenes {

void CanvasCover::Cover() {
  engine::GameObject* parent = gameObject().parent();
  if (!parent) return;
  const engine::Vec2 s = parent->transform().world_scale();
  // Zero has no reciprocal, so the last scale stays.
  if (s.x == 0 || s.y == 0) return;
  const engine::Vec2 want{1 / s.x, 1 / s.y};
  if (!(transform().local_scale() == want)) transform().set_local_scale(want);
}

}  // namespace velkora::scenes
