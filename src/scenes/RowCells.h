#pragma once

#include "engine/Component.h"

namespace velkora::scenes {

/// Lays the letter cells of an answer row out right to left, first letter at the row's
/// right edge, and leaves one empty cell where the answer has a space, so the words of
/// a two-word answer stand apart as its plate shows them.
class RowCells : public engine::Component {
 public:
  std::string_view TypeName() const override { return "RowCells"; }
  void Update() override { Arrange(); }
  void Arrange();

  float cell = 40;
  float spacing = 2;
};

}  // namespace velkora::scenes
