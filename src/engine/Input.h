#pragma once

#include <vector>

#include "engine/Math.h"

namespace velkora::engine {

/// Pointer and key events queued by a backend, in canvas coordinates (origin at the
/// centre, y up). A tap is a press and release without much movement.
struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, Wheel, Back };
  Type type = Type::PointerDown;
  Vec2 position{};
  float wheel = 0;  // canvas units; positive scrolls the content up
};

}  // namespace velkora::engine
