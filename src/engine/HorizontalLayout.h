#pragma once

#include "engine/Component.h"

namespace velkora::engine {

/// Places the active children left to right in child order, `spacing` apart, the row
/// centred on the object's rectangle. Runs before drawing and hit testing.
class HorizontalLayout : public Component {
 public:
  std::string_view TypeName() const override { return "HorizontalLayout"; }
  float spacing = 0;
  void Arrange();
};

}  // namespace velkora::engine
