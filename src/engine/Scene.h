#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/GameTime.h"
#include "engine/Task.h"

namespace velkora::engine {

class Engine;
class PhysicsWorld;
class Animator;

/// A template builds an object subtree under `parent` and returns its root.
using Template = std::function<GameObject&(Scene& scene, GameObject* parent)>;

/// One loaded scene: the object tree, the components in creation order, the timed
/// sequences and the physics world. Destroyed whole when another scene loads.
class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const { return engine_; }
  Ticks time() const;

  /// Creates an object under `parent` (nullptr: the root). In a scene being built the
  /// components are awakened once the builder is done; later, at once.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  /// Builds a template under `parent` at the template's own local position, awakens it at
  /// once and starts it before its next frame.
  GameObject& Instantiate(const Template& tmpl, GameObject* parent);
  /// Removes the object and its subtree at the end of the frame.
  void Destroy(GameObject* object);

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  std::vector<GameObject*> Roots() const;
  GameObject* Find(std::string_view name) const;

  /// Components in creation order (destroyed ones excluded).
  std::vector<Component*> Components() const;
  template <class T>
  T* FindComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  PhysicsWorld& physics() { return *physics_; }
  void LogLine(const std::string& line) const;

  // Frame phases, driven by Engine.
  void FinishBuild();
  void StartPending();
  void UpdateAll();
  void RunDueSequences();
  void TickAnimators(Ticks dt);
  void RunEndOfFrameSequences();
  void FlushDestroyed();
  void NotifyPause(bool paused);
  void NotifyQuit();

  /// True when the next frame must come at the display's rate: an animator plays, a
  /// component waits to start, or a sequence waits for the end of a frame.
  bool NeedsSteadyFrames() const;
  /// The earliest game time a timed wait resumes at (kNoWake if none); a condition
  /// wait counts as due in `poll` ticks, since it can only be polled.
  Ticks NextWake(Ticks poll) const;
  static constexpr Ticks kNoWake = std::numeric_limits<Ticks>::max();

  // Used by components and objects.
  void AddSequence(Component* owner, Task task);
  void StopSequences(Component* owner);
  void OnActivated(GameObject& object);
  void RegisterComponent(std::unique_ptr<Component> c, GameObject& object);
  bool building() const { return building_; }

 private:
  struct Sequence {
    Component* owner;
    Task::Handle handle;
  };
  void Resume(Sequence& s);
  void AwakeTree(GameObject& object);
  void MarkDestroyed(GameObject* object);

  Engine& engine_;
  std::string name_;
  bool building_ = true;
  int instantiating_ = 0;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Sequence> sequences_;
  std::vector<GameObject*> pending_destroy_;
  std::unique_ptr<PhysicsWorld> physics_;
};

}  // namespace velkora::engine
