/*
 * Computes world position, scale and rotation by walking up the parent chain on each call. No
 * world value is cached, so a moved parent shows in its children at once. Position writes, local
 * or world, end in set_local_position, which keeps the version count right.
 */
#include "engine/Transform.h"

#include <cmath>

#include "engine/GameObject.h"

namespace velkora::engine {

static Vec2 Rotate(Vec2 v, float r) {
  if (r == 0) return v;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void Transform::set_local_position(Vec2 p) {
  local_position_ = p;
  ++version_;
}

Vec2 Transform::ParentToWorld(Vec2 p) const {
  const GameObject* parent = owner_.parent();
  if (!parent) return p;
  const Transform& pt = parent->transform();
  // Scale, then rotate, then translate: a parent at (100, 0) with scale 2 and a quarter turn takes
  // (10, 0) to (20, 0), (0, 20) and then (100, 20).
  return pt.world_position() + Rotate(p * pt.world_scale(), pt.world_rotation());
}

Vec2 Transform::WorldToParent(Vec2 p) const {
  const GameObject* parent = owner_.parent();
  if (!parent) return p;
  const Transform& pt = parent->transform();
  Vec2 s = pt.world_scale();
  Vec2 d = Rotate(p - pt.world_position(), -pt.world_rotation());
  // An axis scaled to 0 cannot be undone; it yields 0.
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0};
}

Vec2 Transform::world_position() const {
  return ParentToWorld(local_position_);
}

void Transform::set_world_position(Vec2 p) {
  set_local_position(WorldToParent(p));
}

Vec2 Transform::world_scale() const {
  const GameObject* parent = owner_.parent();
  return parent ? parent->transform().world_scale() * local_scale_ : local_scale_;
}

float Transform::world_rotation() const {
  const GameObject* parent = owner_.parent();
  return parent ? parent->transform().world_rotation() + local_rotation_ : local_rotation_;
}

Vec2 Transform::up() const {
  return Rotate({0, 1}, world_rotation());
}

Rect Transform::world_rect() const {
  Vec2 s = world_scale();
  Vec2 p = world_position();
  float w = size_.x * std::abs(s.x), h = size_.y * std::abs(s.y);
  return {p.x - pivot_.x * w, p.y - pivot_.y * h, w, h};
}

}  // namespace velkora::engine
