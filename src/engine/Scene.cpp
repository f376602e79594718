/*
 * Owns the objects, components and sequences of a scene and runs their life cycle. A component is
 * awakened once its object is active and no build or template is in progress, then started by
 * StartPending, and only started ones are updated. A sequence that finishes or is stopped leaves
 * an empty handle in the list, which a later sweep removes, so loops by index stay valid. Destroy
 * only queues an object; FlushDestroyed later frees it with its subtree.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"
#include "platform/Log.h"

namespace velkora::engine {

Scene::Scene(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), physics_(std::make_unique<PhysicsWorld>()) {}

Scene::~Scene() {
  // Sequences first: their frames may refer to components.
  for (auto& s : sequences_)
    if (s.handle) s.handle.destroy();
  sequences_.clear();
  // Must happen while `physics_` still exists, because the destructors of rigid bodies and box
  // colliders call into it.
  components_.clear();
  objects_.clear();
}

Ticks Scene::time() const {
  return engine_.time();
}

void Scene::LogLine(const std::string& line) const {
  engine_.services().log.Write(line);
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  if (parent) o.SetParent(parent);
  return o;
}

GameObject& Scene::Instantiate(const Template& tmpl, GameObject* parent) {
  // A counter and not a flag, since a template may instantiate others; only the outermost call
  // awakens the tree, once it is complete.
  ++instantiating_;
  GameObject& root = tmpl(*this, parent);
  --instantiating_;
  if (!building_ && instantiating_ == 0 && root.activeInHierarchy()) AwakeTree(root);
  return root;
}

void Scene::RegisterComponent(std::unique_ptr<Component> c, GameObject& object) {
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // During a build or a template the Awake is left to FinishBuild or AwakeTree, so that it does
  // not run on a half-built tree.
  if (!building_ && instantiating_ == 0 && object.activeInHierarchy()) {
    raw->awakened_ = true;
    raw->Awake();
  }
}

// Walks copies of the component and child lists, since an Awake may add to either. An inactive
// child is skipped with its subtree and awakened when it is activated.
void Scene::AwakeTree(GameObject& object) {
  if (!object.activeSelf() || object.destroyed()) return;
  // Components of the tree in creation order, as a scene load would.
  for (Component* c : std::vector<Component*>(object.components()))
    if (!c->awakened_ && !c->destroyed_) {
      // Set before the call, so that an Awake which leads back here through an activation does not
      // run twice.
      c->awakened_ = true;
      c->Awake();
    }
  for (GameObject* child : std::vector<GameObject*>(object.children())) AwakeTree(*child);
}

void Scene::OnActivated(GameObject& object) {
  if (building_ || instantiating_ > 0) return;
  AwakeTree(object);
}

void Scene::FinishBuild() {
  // Cleared before the loop, so that whatever an Awake creates on an active object is awakened at
  // once.
  building_ = false;
  // Awake runs for every active object in creation order; objects activated by an
  // Awake are awakened right then (through SetActive).
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->awakened_ && !c->destroyed_ && c->gameObject().activeInHierarchy()) {
      c->awakened_ = true;
      c->Awake();
    }
  }
}

std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->parent() && !o->destroyed()) roots.push_back(o.get());
  return roots;
}

// Returns the earliest created match, active or not, or nullptr when there is none.
GameObject* Scene::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyed() && o->name() == name) return o.get();
  return nullptr;
}

std::vector<Component*> Scene::Components() const {
  std::vector<Component*> out;
  out.reserve(components_.size());
  for (auto& c : components_)
    if (!c->destroyed_) out.push_back(c.get());
  return out;
}

static bool Runs(const Component& c) {
  return !c.destroyed() && c.enabled() && c.gameObject().activeInHierarchy();
}

void Scene::StartPending() {
  // The size is read again on each round, so a component created and awakened by a Start is
  // started in this same pass.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->started_ && c->awakened_ && Runs(*c)) {
      c->started_ = true;
      c->Start();
    }
  }
}

void Scene::UpdateAll() {
  // Components created during this phase wait for the next frame.
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i].get();
    if (c->started_ && Runs(*c)) c->Update();
  }
}

// Takes over the coroutine and runs it up to its first wait before returning. An empty task is
// ignored.
void Scene::AddSequence(Component* owner, Task task) {
  Task::Handle h = task.Release();
  if (!h) return;
  h.promise().scene = this;
  sequences_.push_back({owner, h});
  Resume(sequences_.back());
}

void Scene::Resume(Sequence& s) {
  Task::Handle h = s.handle;
  // Reset so that the wait just finished cannot count as due again; the next await sets its own
  // kind.
  h.promise().wait = Task::WaitKind::None;
  h.resume();
  // `s` may have moved if the sequence started another one; find it by handle.
  if (h.done()) {
    for (auto& q : sequences_)
      if (q.handle == h) {
        q.handle.destroy();
        q.handle = {};
      }
  }
}

// Empties the handles but leaves the entries, because this may be called from a sequence or
// condition while RunDueSequences is looping over the list.
void Scene::StopSequences(Component* owner) {
  for (auto& s : sequences_)
    if (s.owner == owner && s.handle) {
      s.handle.destroy();
      s.handle = {};
    }
}

void Scene::RunDueSequences() {
  Ticks now = time();
  // Sequences started while this runs are resumed by their own start, not here.
  size_t n = sequences_.size();
  for (size_t i = 0; i < n; ++i) {
    Task::Handle h = sequences_[i].handle;
    if (!h) continue;
    auto& p = h.promise();
    bool due = (p.wait == Task::WaitKind::Time && now >= p.wake_at) ||
               (p.wait == Task::WaitKind::Condition && p.condition && p.condition());
    if (due) {
      // Resume takes a reference, and an element of `sequences_` could move if the resumed code
      // starts another sequence.
      Sequence copy = sequences_[i];
      Resume(copy);
    }
  }
  std::erase_if(sequences_, [](const Sequence& s) { return !s.handle; });
}

void Scene::RunEndOfFrameSequences() {
  size_t n = sequences_.size();
  // Each sequence is visited once, so one that waits for the end of the frame again resumes on the
  // next call.
  for (size_t i = 0; i < n; ++i) {
    Task::Handle h = sequences_[i].handle;
    if (h && h.promise().wait == Task::WaitKind::EndOfFrame) {
      Sequence copy = sequences_[i];
      Resume(copy);
    }
  }
  std::erase_if(sequences_, [](const Sequence& s) { return !s.handle; });
}

bool Scene::NeedsSteadyFrames() const {
  for (auto& c : components_) {
    if (!Runs(*c)) continue;
    if (!c->started_ && c->awakened_) return true;
    if (auto* a = dynamic_cast<const Animator*>(c.get()); a && a->busy()) return true;
  }
  for (const Sequence& s : sequences_)
    if (s.handle && s.handle.promise().wait == Task::WaitKind::EndOfFrame) return true;
  return false;
}

// At time 600000, a timed wait for 900000 and a condition wait with a poll of 10000 give 610000.
Ticks Scene::NextWake(Ticks poll) const {
  Ticks next = kNoWake;
  Ticks now = time();
  for (const Sequence& s : sequences_) {
    if (!s.handle) continue;
    const auto& p = s.handle.promise();
    if (p.wait == Task::WaitKind::Time) next = std::min(next, p.wake_at);
    if (p.wait == Task::WaitKind::Condition) next = std::min(next, now + poll);
  }
  return next;
}

void Scene::TickAnimators(Ticks dt) {
  for (auto& c : components_)
    if (auto* a = dynamic_cast<Animator*>(c.get()); a && Runs(*a)) a->Tick(dt);
}

// Queuing an object twice does no harm, because MarkDestroyed returns early on the second pass.
void Scene::Destroy(GameObject* object) {
  if (!object || object->destroyed()) return;
  pending_destroy_.push_back(object);
}

void Scene::MarkDestroyed(GameObject* object) {
  if (object->destroyed_) return;
  object->destroyed_ = true;
  for (Component* c : object->components_) {
    c->destroyed_ = true;
    StopSequences(c);
  }
  for (GameObject* child : object->children_) MarkDestroyed(child);
}

void Scene::FlushDestroyed() {
  if (pending_destroy_.empty()) return;
  std::vector<GameObject*> batch;
  // Swapped out first, so a Destroy called during the teardown goes into the next batch and does
  // not disturb this loop.
  batch.swap(pending_destroy_);
  for (GameObject* o : batch) {
    // Unlinks only from a surviving parent; a destroyed parent is freed along with its child list.
    if (o->parent_ && !o->parent_->destroyed_) {
      auto& s = o->parent_->children_;
      s.erase(std::remove(s.begin(), s.end(), o), s.end());
      o->parent_ = nullptr;
    }
    MarkDestroyed(o);
  }
  std::erase_if(sequences_, [](const Sequence& s) { return !s.handle; });
  std::erase_if(components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

// Reaches disabled and inactive components too. Components() returns a copy, so a handler may
// create components.
void Scene::NotifyPause(bool paused) {
  for (Component* c : Components()) c->OnPause(paused);
}

void Scene::NotifyQuit() {
  for (Component* c : Components()) c->OnQuit();
}

}  // namespace velkora::engine
