#pragma once
// The straight flights of tiles, bonus copies and reward labels: a fixed step per frame,
// whatever the frame rate, so a flight always takes the same number of frames.

#include <string_view>

namespace velkora::engine {
class GameObject;
class Transform;
}  // namespace velkora::engine

namespace velkora {

class Flight {
 public:
  /// World units per frame of every flight of the puzzle scenes.
  static constexpr float kSpeed = 0.2f;

  /// Moves `mover` toward `target` in the screen plane by at most `speed` world units and
  /// returns true once the remaining distance is below 0.1 world units.
  static bool Step(engine::Transform& mover, const engine::Transform& target, float speed = kSpeed);

  /// A landing: the target's animator is switched on and plays `state` (empty: its
  /// current state again, the play request with state id 0).
  static void Bump(const engine::Transform* target, std::string_view state);
};

}  // namespace velkora
