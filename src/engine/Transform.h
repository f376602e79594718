#pragma once

#include "engine/Math.h"

namespace velkora::engine {

class GameObject;

/// Position, scale and rotation of an object relative to its parent, plus the UI
/// rectangle (size and pivot). Positions are in canvas units; world values follow
/// the parent chain.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }

  Vec2 local_position() const { return local_position_; }
  void set_local_position(Vec2 p);
  Vec2 local_scale() const { return local_scale_; }
  void set_local_scale(Vec2 s) { local_scale_ = s; }
  void set_uniform_scale(float s) { local_scale_ = {s, s}; }
  /// Rotation in radians, counter-clockwise.
  float local_rotation() const { return local_rotation_; }
  void set_local_rotation(float r) { local_rotation_ = r; }

  Vec2 world_position() const;
  void set_world_position(Vec2 p);
  Vec2 world_scale() const;
  float world_rotation() const;
  /// The object's own up direction in the world (unit vector).
  Vec2 up() const;

  /// UI rectangle size in canvas units (before scale) and pivot (0..1, 0.5 = centre).
  Vec2 size() const { return size_; }
  void set_size(Vec2 s) { size_ = s; }
  Vec2 pivot() const { return pivot_; }
  void set_pivot(Vec2 p) { pivot_ = p; }
  /// The rectangle in world canvas coordinates (rotation ignored).
  Rect world_rect() const;

  /// Maps a point of the parent's space into the world, and back.
  Vec2 ParentToWorld(Vec2 p) const;
  Vec2 WorldToParent(Vec2 p) const;

  /// Bumped on every position write, so physics can tell a teleport from its own moves.
  unsigned version() const { return version_; }

 private:
  GameObject& owner_;
  Vec2 local_position_{};
  Vec2 local_scale_{1, 1};
  float local_rotation_ = 0;
  Vec2 size_{0, 0};
  Vec2 pivot_{0.5f, 0.5f};
  unsigned version_ = 0;
};

}  // namespace velkora::engine
