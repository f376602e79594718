/*
 * Reaches the scene, engine and services through the object link, which GameObject::Attach sets
 * after construction, so a component's constructor must not call these accessors.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Services.h"

namespace velkora::engine {

Component::~Component() = default;

void Component::set_enabled(bool e) {
  enabled_ = e;
}

Transform& Component::transform() const {
  return object_->transform();
}
Scene& Component::scene() const {
  return object_->scene();
}
Engine& Component::engine() const {
  return object_->scene().engine();
}
Services& Component::services() const {
  return engine().services();
}

std::weak_ptr<const void> Component::lifetime() const {
  // Made on first request. Callers get weak pointers, which do not keep the token alive after the
  // component.
  if (!life_) life_ = std::make_shared<const char>('\0');
  return life_;
}

platform::Log& Component::LogOf() const {
  return services().log;
}

void Component::StartCoroutine(Task task) {
  scene().AddSequence(this, std::move(task));
}
void Component::StopAllCoroutines() {
  scene().StopSequences(this);
}

}  // namespace velkora::engine
