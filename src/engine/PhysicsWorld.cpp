/*
 * Keeps Box2D bodies and component transforms in step. Step first creates missing bodies and
 * pushes component state in, then advances the simulation, then copies positions, angles and
 * velocities back. The transform's version tells the two directions apart: when it differs from
 * the one stored after the last copy, code has moved the object and the body is teleported.
 * Components hold their body as an untyped pointer next to the world it belongs to and give it
 * back in their destructors, so the world must outlive them.
 */
#include "engine/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/BoxCollider.h"
#include "engine/CircleCollider.h"
#include "engine/GameObject.h"
#include "engine/RigidBody.h"
#include "engine/Scene.h"

namespace velkora::engine {

struct PhysicsWorld::Impl {
  b2World world{b2Vec2(0.0f, -9.81f)};
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::set_gravity(Vec2 g) {
  impl_->world.SetGravity(b2Vec2(g.x, g.y));
}
int PhysicsWorld::body_count() const {
  return impl_->world.GetBodyCount();
}

bool PhysicsWorld::AnyAwake() const {
  for (const b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() != b2_staticBody && b->IsEnabled() && b->IsAwake()) return true;
  return false;
}

void PhysicsWorld::DestroyBody(void* body) {
  if (body) impl_->world.DestroyBody(static_cast<b2Body*>(body));
}

// `world_` is null until Step has created a body, so a component that never got one has nothing to
// give back.
RigidBody::~RigidBody() {
  if (world_) world_->DestroyBody(body_);
}
BoxCollider::~BoxCollider() {
  if (world_) world_->DestroyBody(body_);
}

static b2Vec2 ToWorld(Vec2 canvas) {
  return b2Vec2(canvas.x / kWorldUnit, canvas.y / kWorldUnit);
}

// Replaces all fixtures with one per enabled circle, because a Box2D fixture keeps its own copy of
// the shape it was created from.
static void RebuildFixtures(b2Body* body, GameObject& o, float scale, bool& trigger_out) {
  while (b2Fixture* f = body->GetFixtureList()) body->DestroyFixture(f);
  auto* rb = o.GetComponent<RigidBody>();
  for (Component* c : o.components()) {
    if (auto* circle = dynamic_cast<CircleCollider*>(c); circle && circle->enabled()) {
      b2CircleShape shape;
      shape.m_radius = circle->radius * scale / kWorldUnit;
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.isSensor = circle->is_trigger;
      fd.friction = circle->friction;
      fd.restitution = circle->bounciness;
      float area = b2_pi * shape.m_radius * shape.m_radius;
      // Box2D computes mass as density times area, so dividing by the area gives the circle the
      // wanted mass: mass 2 at radius 0.5 needs a density of about 2.55.
      fd.density = (rb && area > 0) ? rb->mass / area : 1.0f;
      body->CreateFixture(&fd);
      trigger_out = circle->is_trigger;
    }
  }
}

void PhysicsWorld::Step(Scene& scene, float dt) {
  b2World& w = impl_->world;
  for (Component* c : scene.Components()) {
    if (auto* wall = dynamic_cast<BoxCollider*>(c)) {
      if (!wall->body_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToWorld(wall->transform().world_position());
        b2Body* body = w.CreateBody(&def);
        b2PolygonShape box;
        Vec2 s = wall->transform().world_scale();
        // SetAsBox takes half extents, so a width of 200 canvas units at scale 1 becomes 2 world
        // units and is passed as 1.
        box.SetAsBox(wall->size.x * s.x / kWorldUnit / 2, wall->size.y * s.y / kWorldUnit / 2);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.friction = wall->friction;
        body->CreateFixture(&fd);
        wall->body_ = body;
        wall->world_ = this;
      }
      // A wall's position, size and friction are read once, when its body is made; after that only
      // the active state is followed.
      static_cast<b2Body*>(wall->body_)->SetEnabled(wall->gameObject().activeInHierarchy());
      continue;
    }
    auto* rb = dynamic_cast<RigidBody*>(c);
    if (!rb) continue;
    GameObject& o = rb->gameObject();
    bool live = o.activeInHierarchy() && rb->enabled();
    b2Body* body = static_cast<b2Body*>(rb->body_);
    if (!body) {
      if (!live) continue;
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = ToWorld(o.transform().world_position());
      def.angle = o.transform().world_rotation();
      def.bullet = false;
      body = w.CreateBody(&def);
      rb->body_ = body;
      rb->world_ = this;
      // The body was just placed from this transform, so the version check below must not teleport
      // it again.
      rb->synced_version_ = o.transform().version();
    }
    body->SetEnabled(live);
    if (!live) continue;
    float scale = std::abs(o.transform().world_scale().x);
    bool trigger_now = false;
    if (auto* circle = o.GetComponent<CircleCollider>()) trigger_now = circle->is_trigger;
    // Radii are stored already scaled, so a new scale needs new fixtures. The empty list covers a
    // body created just above.
    if (scale != rb->fixture_scale_ || trigger_now != rb->fixture_trigger_ ||
        !body->GetFixtureList()) {
      RebuildFixtures(body, o, scale, rb->fixture_trigger_);
      rb->fixture_scale_ = scale;
      rb->fixture_trigger_ = trigger_now;
    }
    if (o.transform().version() != rb->synced_version_) {
      body->SetTransform(ToWorld(o.transform().world_position()), body->GetAngle());
    }
    body->SetGravityScale(rb->gravity_scale);
    body->SetLinearDamping(rb->linear_damping);
    body->SetAngularDamping(rb->angular_damping);
    body->SetFixedRotation(rb->fixed_rotation);
    // AddForce calls add up until here; clearing the sum makes it act for one step. Passing true
    // wakes a sleeping body.
    if (rb->pending_force_.x != 0 || rb->pending_force_.y != 0) {
      body->ApplyForceToCenter(b2Vec2(rb->pending_force_.x, rb->pending_force_.y), true);
      rb->pending_force_ = {};
    }
  }

  w.Step(dt, 8, 3);

  for (Component* c : scene.Components()) {
    auto* rb = dynamic_cast<RigidBody*>(c);
    if (!rb || !rb->body_) continue;
    b2Body* body = static_cast<b2Body*>(rb->body_);
    if (!body->IsEnabled()) continue;
    GameObject& o = rb->gameObject();
    b2Vec2 p = body->GetPosition();
    o.transform().set_world_position({p.x * kWorldUnit, p.y * kWorldUnit});
    // Box2D angles are in world space: a body at 1.2 under a parent at 0.5 gets a local rotation
    // of 0.7.
    float parent_rot = o.parent() ? o.parent()->transform().world_rotation() : 0;
    o.transform().set_local_rotation(body->GetAngle() - parent_rot);
    b2Vec2 v = body->GetLinearVelocity();
    rb->velocity_ = {v.x, v.y};
    // Stored after both writes above, so that the next Step does not take them for a move made by
    // code.
    rb->synced_version_ = o.transform().version();
  }
}

}  // namespace velkora::engine
