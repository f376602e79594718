/*
 * Runs the frame loop over one scene at a time. Frame() advances game time, polls the services,
 * turns queued input into clicks and scrolling, then runs physics, component code and animators
 * before drawing, and swaps in a requested scene last. Hit testing and drawing share one traversal
 * of the object tree, so taps are tested from the topmost object down. World rectangles have their
 * origin at the canvas centre with y up and become screen-style only in the draw list. activity()
 * tells a loop when it may sleep.
 */
#include "engine/Engine.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/AudioDevice.h"
#include "engine/Button.h"
#include "engine/FieldReport.h"
#include "engine/HorizontalLayout.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/PhysicsWorld.h"
#include "engine/ScrollView.h"
#include "platform/AdClient.h"
#include "platform/BillingClient.h"
#include "platform/Log.h"
#include "platform/WebClient.h"

namespace velkora::engine {

Engine::Engine(Services& services, AudioDevice* audio, const SpriteCatalog* sprites)
    : services_(services), audio_(audio), sprites_(sprites) {}

Engine::~Engine() {
  // Done while the other members are still alive, because component destructors such as
  // AudioSource's call back into the engine.
  scene_.reset();
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
  builders_[name] = std::move(builder);
}

void Engine::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    services_.log.Write("no scene named \"" + name + "\"; staying in the current scene");
    return;
  }
  // Only the name is kept, so the last request in a frame wins and the hooks still running keep
  // their scene.
  pending_scene_ = name;
}

bool Engine::LoadSceneNow(const std::string& name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    services_.log.Write("no scene named \"" + name + "\"");
    return false;
  }
  pending_scene_.reset();
  // The press state points at components of the scene about to be destroyed, and a press begun
  // there must not end as a click in the new one.
  pressed_button_ = nullptr;
  drag_view_ = nullptr;
  pointer_down_ = false;
  scene_.reset();  // the old scene, its objects, components and sequences go first
  scene_ = std::make_unique<Scene>(*this, name);
  it->second(*scene_);
  scene_->FinishBuild();
  return true;
}

void Engine::Frame(Ticks dt, Renderer* renderer) {
  time_ += dt;
  ++frame_;
  // Holds for one frame: cleared here, then set by ProcessInput before the components' Update
  // runs.
  back_pressed_ = false;
  services_.web.Poll();
  services_.ads.Poll();
  services_.billing.Poll();
  if (audio_) audio_->Update();
  if (!scene_) {
    input_queue_.clear();
    return;
  }
  Scene& scene = *scene_;
  ProcessInput();

  // After a sleep, real time ran on but nothing moved: bodies and tweens resume from
  // where they rested instead of leaping.
  Ticks motion_dt = resume_after_idle_ ? std::min(dt, kFrameTicks) : dt;
  resume_after_idle_ = false;
  physics_accumulator_ += motion_dt;
  int steps = 0;
  // Leftover time carries over: a frame worth 2.5 steps runs two and keeps half a step for the
  // next. With 6 steps' worth, four run and the rest is dropped.
  while (physics_accumulator_ >= kFrameTicks && steps < 4) {
    scene.physics().Step(scene, PhysicsWorld::kFixedStep);
    physics_accumulator_ -= kFrameTicks;
    ++steps;
  }
  if (steps == 4) physics_accumulator_ = 0;  // a long stall is not caught up

  scene.StartPending();
  scene.UpdateAll();
  scene.RunDueSequences();
  scene.TickAnimators(motion_dt);
  if (renderer) Draw(*renderer);
  scene.RunEndOfFrameSequences();
  scene.FlushDestroyed();
  if (pending_scene_) {
    // Copied because LoadSceneNow resets pending_scene_, which would destroy the string its
    // parameter refers to.
    std::string name = *pending_scene_;
    LoadSceneNow(name);
  }
}

Engine::Activity Engine::activity() const {
  // A condition wait is polled this often while the loop sleeps.
  constexpr Ticks kConditionPoll = kTicksPerSecond / 10;
  if (!scene_ || pending_scene_ || !input_queue_.empty()) return {true, time_};
  Scene& scene = *scene_;
  if (scene.NeedsSteadyFrames() || scene.physics().AnyAwake()) return {true, time_};
  for (Component* c : scene.Components())
    if (auto* b = dynamic_cast<Button*>(c); b && b->pressed_until > frame_) return {true, time_};
  return {false, scene.NextWake(kConditionPoll)};
}

void Engine::Pause(bool paused) {
  if (scene_) scene_->NotifyPause(paused);
}

void Engine::Quit() {
  if (scene_) scene_->NotifyQuit();
}

// --- input -----------------------------------------------------------------

namespace {

struct Visit {
  GameObject* object;
  std::optional<Rect> clip;
};

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Active objects in draw order (parents before children), with the clip rectangle
// of the scroll views around them (canvas space).
void Collect(GameObject* o, std::optional<Rect> clip, std::vector<Visit>& out) {
  if (!o->activeSelf() || o->destroyed()) return;
  // Recorded before the clip is narrowed, so a scroll view is not clipped by its own rectangle;
  // its descendants are.
  out.push_back({o, clip});
  if (o->GetComponent<ScrollView>()) {
    Rect r = o->transform().world_rect();
    clip = clip ? Intersect(*clip, r) : r;
  }
  for (GameObject* c : o->children()) Collect(c, clip, out);
}

std::vector<Visit> DrawOrder(Scene& scene) {
  std::vector<Visit> out;
  out.reserve(scene.objects().size());
  for (GameObject* root : scene.Roots()) Collect(root, std::nullopt, out);
  return out;
}

}  // namespace

// Layouts run first so that the rectangles match what would be drawn now. The walk goes from the
// last drawn object back to the first. An enabled Image that blocks taps ends the search, even
// when it sits on the same object as a button that is not interactable.
Button* Engine::HitTest(Vec2 p) {
  if (!scene_) return nullptr;
  RunLayouts();
  std::vector<Visit> order = DrawOrder(*scene_);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    GameObject* o = it->object;
    if (it->clip && !it->clip->Contains(p)) continue;
    if (!o->transform().world_rect().Contains(p)) continue;
    if (auto* b = o->GetComponent<Button>(); b && b->enabled() && b->interactable()) return b;
    if (auto* img = o->GetComponent<Image>(); img && img->enabled() && img->blocks_taps())
      return nullptr;
  }
  return nullptr;
}

// Children come after their parents in draw order, so of nested scroll views the inner one is
// found first.
ScrollView* Engine::ScrollViewAt(Vec2 p) {
  if (!scene_) return nullptr;
  std::vector<Visit> order = DrawOrder(*scene_);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (auto* sv = it->object->GetComponent<ScrollView>();
        sv && it->object->transform().world_rect().Contains(p))
      return sv;
  }
  return nullptr;
}

void Engine::ProcessInput() {
  std::vector<InputEvent> events;
  events.swap(input_queue_);
  constexpr float kDragThreshold = 14.0f;
  for (const InputEvent& e : events) {
    switch (e.type) {
      case InputEvent::Type::Back:
        back_pressed_ = true;
        break;
      case InputEvent::Type::PointerDown:
        pointer_down_ = true;
        dragging_ = false;
        press_position_ = last_pointer_ = e.position;
        pressed_button_ = HitTest(e.position);
        drag_view_ = ScrollViewAt(e.position);
        // Shows the press for six frames: pressed in frame 100, the counter is 106, which stays
        // above frame_ through frame 105.
        if (pressed_button_) pressed_button_->pressed_until = frame_ + 6;
        break;
      case InputEvent::Type::PointerMove:
        if (pointer_down_) {
          if (!dragging_ && Distance(e.position, press_position_) > kDragThreshold && drag_view_)
            dragging_ = true;
          // Scrolls by the step since the last pointer event, not since the press: a press at y
          // 100 moving to 110 and then 120 passes the threshold of 14 on the second move and
          // scrolls by 10.
          if (dragging_ && drag_view_) drag_view_->ScrollBy(e.position.y - last_pointer_.y);
        }
        last_pointer_ = e.position;
        break;
      case InputEvent::Type::PointerUp: {
        bool was_down = pointer_down_;
        pointer_down_ = false;
        if (!was_down || dragging_) break;
        Button* b = HitTest(e.position);
        // A click needs press and release on the same button. The stored pointer is only compared
        // here, not followed.
        if (b && b == pressed_button_) {
          b->pressed_until = frame_ + 6;
          b->Click();
        }
        pressed_button_ = nullptr;
        break;
      }
      case InputEvent::Type::Wheel:
        if (ScrollView* sv = ScrollViewAt(e.position)) sv->ScrollBy(e.wheel);
        break;
    }
    // A click may have asked for another scene; the rest of this frame's input is for it.
    if (pending_scene_) break;
  }
}

// --- drawing -----------------------------------------------------------------

void Engine::RunLayouts() {
  if (!scene_) return;
  for (Component* c : scene_->Components())
    if (auto* l = dynamic_cast<HorizontalLayout*>(c); l && l->gameObject().activeInHierarchy())
      l->Arrange();
}

// World y is the bottom edge, so the screen top comes from y + h. On the 720 x 1280 canvas, a 100
// x 100 rectangle at (-360, 540) lands at (0, 0).
static Rect ToScreen(const Rect& r) {
  return {r.x + kCanvasWidth / 2, kCanvasHeight / 2 - (r.y + r.h), r.w, r.h};
}

DrawList Engine::BuildDrawList() {
  DrawList list;
  if (!scene_) return list;
  RunLayouts();
  for (const Visit& v : DrawOrder(*scene_)) {
    GameObject* o = v.object;
    float alpha = o->world_alpha();
    if (alpha <= 0.001f) continue;
    Rect world = o->transform().world_rect();
    Rect screen = ToScreen(world);
    std::optional<Rect> clip;
    if (v.clip) clip = ToScreen(*v.clip);
    float rotation = -o->transform().world_rotation();
    if (auto* img = o->GetComponent<Image>(); img && img->enabled()) {
      DrawCommand cmd;
      cmd.kind = DrawCommand::Kind::Image;
      cmd.x = screen.x, cmd.y = screen.y, cmd.w = screen.w, cmd.h = screen.h;
      cmd.rotation = rotation;
      cmd.clip = clip;
      cmd.sprite = img->sprite();
      cmd.color = img->color();
      if (auto* b = o->GetComponent<Button>()) {
        if (!b->interactable()) {
          // Tints the command's copy, not the Image itself. The opacity below multiplies in as
          // well: a non-interactable button with colour alpha 1 and world alpha 0.5 is drawn at
          // 0.6 * 0.5 = 0.3.
          cmd.color.r *= 0.7f, cmd.color.g *= 0.7f, cmd.color.b *= 0.7f, cmd.color.a *= 0.6f;
        } else if (b->pressed_until > frame_) {
          cmd.color.r *= 0.85f, cmd.color.g *= 0.85f, cmd.color.b *= 0.85f;
        }
      }
      cmd.color.a *= alpha;
      cmd.fill = img->filled() ? img->fill_amount() : 1.0f;
      if (sprites_ && !cmd.sprite.empty())
        if (auto* e = sprites_->Find(cmd.sprite)) {
          cmd.border = e->border;
          cmd.sprite_width = e->size.x;
        }
      list.commands.push_back(std::move(cmd));
    }
    if (auto* label = o->GetComponent<Label>();
        label && label->enabled() && !label->text().empty()) {
      DrawCommand cmd;
      cmd.kind = DrawCommand::Kind::Text;
      cmd.x = screen.x, cmd.y = screen.y, cmd.w = screen.w, cmd.h = screen.h;
      cmd.rotation = rotation;
      cmd.clip = clip;
      cmd.color = label->color();
      cmd.color.a *= alpha;
      cmd.text = label->text();
      cmd.font = label->font();
      // Text follows the vertical scale: size 32 at scale 0.5 draws at 16. The absolute value
      // keeps the size positive on a mirrored object.
      cmd.font_size = label->size() * std::abs(o->transform().world_scale().y);
      cmd.align = label->align();
      list.commands.push_back(std::move(cmd));
    }
  }
  // Runs last so that the pass sees finished commands, with tints and opacity applied.
  if (look_) look_(list);
  return list;
}

void Engine::Draw(Renderer& renderer) {
  renderer.Render(BuildDrawList());
}

// --- automation notes ----------------------------------------------------------

namespace {
class AnimatorFinder final : public FieldReport {
 public:
  // Inside this class the methods Label, Button and Animator hide the types of the same names,
  // hence the engine:: qualifiers.
  explicit AnimatorFinder(const engine::Animator* target) : target_(target) {}
  std::string prefix;
  std::string found;
  void Object(std::string_view, const GameObject*) override {}
  void Label(std::string_view, const engine::Label*) override {}
  void Button(std::string_view, const engine::Button*) override {}
  void Animator(std::string_view field, const engine::Animator* a) override {
    if (a == target_ && found.empty()) found = prefix + std::string(field);
  }

 private:
  const engine::Animator* target_;
};
}  // namespace

// Has the components describe their fields in turn and stops after the first one that holds this
// animator. With type name "GameManager" and field "door" the result is "GameManager.door".
std::string Engine::AnimatorFieldName(const Animator* animator) {
  if (scene_) {
    AnimatorFinder finder(animator);
    for (Component* c : scene_->Components()) {
      finder.prefix = std::string(c->TypeName()) + ".";
      c->DescribeFields(finder);
      if (!finder.found.empty()) return finder.found;
    }
  }
  return animator->gameObject().name();
}

void Engine::NoteAnimation(const Animator* animator, const std::string& state) {
  // The name is resolved now because the animator and its scene may be gone by the time the notes
  // are taken.
  animations_.emplace_back(AnimatorFieldName(animator), state);
}

}  // namespace velkora::engine
