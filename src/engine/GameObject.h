#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace velkora::engine {

class Scene;

/// A node of the scene tree: a name, an active flag, a transform, components and children.
/// Objects belong to their scene; create them with Scene::CreateObject or Instantiate.
class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  Scene& scene() const { return scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  /// Activating an object awakens the components that have not been awakened yet.
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  /// Re-parents, keeping the local position.
  void SetParent(GameObject* parent);
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  size_t ChildIndex() const;

  /// Draw opacity of this object and its subtree (animators tween it).
  float alpha() const { return alpha_; }
  void set_alpha(float a) { alpha_ = a; }
  float world_alpha() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  const std::vector<Component*>& components() const { return components_; }

  bool destroyed() const { return destroyed_; }

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> c);

  Scene& scene_;
  std::string name_;
  bool active_ = true;
  bool destroyed_ = false;
  float alpha_ = 1.0f;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<Component*> components_;
  Transform transform_;
};

}  // namespace velkora::engine
