#pragma once

#include <nlohmann/json_fwd.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Task.h"
#include "platform/Log.h"

namespace velkora::engine {

class GameObject;
class Transform;
class Scene;
class Engine;
class FieldReport;
class Operations;
struct Services;

/// Base of everything attached to a scene object.
///
/// Hooks, all on the main thread:
/// - Awake: once, when the object is created (for a scene being built: after the
///   builder has wired every field, before any Start); an object created inactive is
///   awakened when first activated.
/// - Start: once, before the first Update, only while active.
/// - Update: every frame while the object is active and the component enabled, in
///   creation order.
/// - OnPause/OnQuit: app notifications, delivered to every live component.
class Component {
 public:
  virtual ~Component();

  /// The class name shown in the automation dump and used by `press`.
  virtual std::string_view TypeName() const = 0;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}

  /// Names this component's object, label, button and animator fields for the dump.
  virtual void DescribeFields(FieldReport& /*report*/) const {}
  /// Public operations callable by name (scene buttons, the automation driver).
  virtual void RegisterOperations(Operations& /*ops*/) {}
  /// Fills the dump keys this component owns ("level", "rows", "tiles", ...).
  virtual void Report(nlohmann::json& /*dump*/) const {}

  bool enabled() const { return enabled_; }
  bool destroyed() const { return destroyed_; }
  void set_enabled(bool e);

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;
  Services& services() const;

  /// `f` wrapped to run only while this component lives. A callback that arrives after
  /// its component is gone (an ad, a purchase, a reply outliving its scene) is dropped
  /// with a log line that names `what`.
  template <class F>
  auto Guarded(std::string what, F f) {
    return [life = lifetime(), log = &LogOf(), what = std::move(what),
            f = std::move(f)](auto&&... args) {
      if (life.expired()) {
        log->Write(what + ": dropped, the component that asked is gone");
        return;
      }
      f(std::forward<decltype(args)>(args)...);
    };
  }
  /// Expires when this component is destroyed.
  std::weak_ptr<const void> lifetime() const;

  /// Starts a timed sequence owned by this component; it runs at once up to its first wait.
  void StartCoroutine(Task task);
  void StopAllCoroutines();

 private:
  platform::Log& LogOf() const;

  friend class GameObject;
  friend class Scene;
  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  mutable std::shared_ptr<const char> life_;
};

}  // namespace velkora::engine
