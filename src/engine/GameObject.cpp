/*
 * Maintains the parent and child links of scene nodes and derives activity and opacity by walking
 * up the parents. The links are plain pointers; ownership of components passes to the scene in
 * Attach.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Scene.h"

namespace velkora::engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_ || o->destroyed_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  if (active && activeInHierarchy()) scene_.OnActivated(*this);
}

void GameObject::SetParent(GameObject* parent) {
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  // The new parent must not be this object or a descendant, or the upward walks would never end.
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
}

size_t GameObject::ChildIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

float GameObject::world_alpha() const {
  float a = 1;
  for (const GameObject* o = this; o; o = o->parent_) a *= o->alpha_;
  return a;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  // The link and the plain pointer are set up before the move, which leaves c empty.
  c->object_ = this;
  components_.push_back(c.get());
  scene_.RegisterComponent(std::move(c), *this);
}

}  // namespace velkora::engine
