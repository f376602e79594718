/*
 * Derives the centre from the parent's pivot and size, writing only values that differ.
 */
#include "scenes/CentreOnParent.h"

#include "engine/GameObject.h"

namespace velkora::scenes {

void CentreOnParent::Place() {
  engine::GameObject* parent = gameObject().parent();
  if (!parent) return;
  const engine::Transform& p = parent->transform();
  // Pivot x 0 and width 200 give 100; a pivot of 0.5 gives 0, leaving just the offset.
  const engine::Vec2 want{(0.5f - p.pivot().x) * p.size().x + offset.x,
                          (0.5f - p.pivot().y) * p.size().y + offset.y};
  if (!(transform().local_position() == want)) transform().set_local_position(want);
  if (take_size && !(transform().size() == p.size())) transform().set_size(p.size());
}

}  // namespace velkora::scenes
