#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace velkora::scenes {

/// Lays the active children of its object out in a grid read right to left, from
/// the object's pivot (its top edge) downward. Runs every frame, so entries added or
/// removed by a handler are in place before the frame is drawn.
class ListGrid : public engine::Component {
 public:
  std::string_view TypeName() const override { return "ListGrid"; }
  void Update() override { Arrange(); }
  void Arrange();

  int columns = 2;
  engine::Vec2 cell{260, 80};
};

}  // namespace velkora::scenes
