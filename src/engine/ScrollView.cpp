/*
 * Converts a scroll distance into a scrollbar value and that value into a content position, so the
 * scrollbar holds the only scroll state.
 */
#include "engine/ScrollView.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scrollbar.h"

namespace velkora::engine {

float ScrollView::Range() const {
  if (!content) return 0;
  return std::max(0.0f, content->transform().size().y - transform().size().y);
}

void ScrollView::ScrollBy(float dy) {
  if (!scrollbar) return;
  float range = Range();
  if (range <= 0) return;
  // With a range of 400, a `dy` of 100 lowers the value by 0.25.
  scrollbar->set_value(scrollbar->value() - dy / range);
  Update();
}

void ScrollView::Update() {
  if (!content || !scrollbar) return;
  float top = transform().size().y * (1 - transform().pivot().y);
  Vec2 p = content->transform().local_position();
  float y = top + (1 - scrollbar->value()) * Range();
  if (p.y != y) content->transform().set_local_position({p.x, y});
}

}  // namespace velkora::engine
