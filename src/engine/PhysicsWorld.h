#pragma once

#include <memory>

#include "engine/Math.h"

namespace velkora::engine {

class Scene;

/// The scene's 2D physics on Box2D. Each fixed step creates bodies for new rigid
/// bodies and walls, pushes code-made moves and flags into Box2D, steps, and writes
/// the simulated positions back into the transforms.
class PhysicsWorld {
 public:
  static constexpr float kFixedStep = 1.0f / 60.0f;

  PhysicsWorld();
  ~PhysicsWorld();

  /// Gravity in world units per second squared.
  void set_gravity(Vec2 g);
  void Step(Scene& scene, float dt);
  void DestroyBody(void* body);
  int body_count() const;
  /// True while any body still moves (Box2D has not put it to sleep).
  bool AnyAwake() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velkora::engine
