#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/GameTime.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/SpriteCatalog.h"

namespace velkora::engine {

class AudioDevice;
class Animator;
class Button;
class ScrollView;

/// Builds a scene's objects and wires its components.
using SceneBuilder = std::function<void(Scene& scene)>;

/// The frame loop and the scene manager. The loop owner (a backend) tells it how much
/// time passed; game logic never reads a clock.
///
/// Frame order: web completions and input events, fixed physics steps (1/60 s, at most
/// four per frame), starts and every component's Update, due timed sequences,
/// animators, drawing, end-of-frame sequences, deferred destroys, a pending scene load.
class Engine {
 public:
  Engine(Services& services, AudioDevice* audio, const SpriteCatalog* sprites = nullptr);
  ~Engine();

  Services& services() { return services_; }
  AudioDevice* audio() { return audio_; }
  const SpriteCatalog* sprites() const { return sprites_; }

  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return builders_.count(name) > 0; }
  /// Loads `name` after the current frame; an unknown name is logged and ignored.
  void LoadScene(const std::string& name);
  /// Loads at once (between frames). Returns false for an unknown name.
  bool LoadSceneNow(const std::string& name);
  Scene* scene() { return scene_.get(); }

  void QueueInput(const InputEvent& e) { input_queue_.push_back(e); }
  /// True during the frame in which the back key went down.
  bool BackPressed() const { return back_pressed_; }

  void Frame(Ticks dt, Renderer* renderer);
  /// Draws the current state without running a frame.
  void Draw(Renderer& renderer);
  DrawList BuildDrawList();
  /// A pass over every built draw list, e.g. a second colour scheme; empty: none. It
  /// outlives scene loads, so a look chosen once holds on every screen.
  using LookPass = std::function<void(DrawList&)>;
  void set_look(LookPass pass) { look_ = std::move(pass); }
  bool has_look() const { return static_cast<bool>(look_); }

  /// The topmost active interactable button at a canvas point (nullptr if none or blocked).
  Button* HitTest(Vec2 canvas_point);

  void Pause(bool paused);
  void Quit();

  Ticks time() const { return time_; }
  unsigned long long frame() const { return frame_; }

  /// What a loop may skip once a frame has drawn nothing new. `steady`: the next frame
  /// must still come at the display's rate (something moves or plays); otherwise
  /// nothing changes on its own before game time `wake`, unless input or a web reply
  /// arrives, so the loop may sleep until then.
  struct Activity {
    bool steady = true;
    Ticks wake = 0;
  };
  Activity activity() const;
  /// Called by a loop that slept: the next frame gives physics and animators at most one
  /// frame of time, so a tween started by the waking tap plays from its start as it
  /// would at the display's rate.
  void ResumeAfterIdle() { resume_after_idle_ = true; }

  // What happened since the last Take*, for the automation dump.
  void NoteSound(const std::string& clip) { sounds_.push_back(clip); }
  void NoteAnimation(const Animator* animator, const std::string& state);
  std::vector<std::string> TakeSounds() { return std::exchange(sounds_, {}); }
  std::vector<std::pair<std::string, std::string>> TakeAnimations() {
    return std::exchange(animations_, {});
  }
  /// "Component.field" of the component field that refers to `animator`, or its object name.
  std::string AnimatorFieldName(const Animator* animator);

 private:
  void ProcessInput();
  void RunLayouts();
  ScrollView* ScrollViewAt(Vec2 p);

  Services& services_;
  AudioDevice* audio_;
  const SpriteCatalog* sprites_;
  std::map<std::string, SceneBuilder> builders_;
  std::unique_ptr<Scene> scene_;
  std::optional<std::string> pending_scene_;
  std::vector<InputEvent> input_queue_;
  bool back_pressed_ = false;
  bool pointer_down_ = false;
  bool dragging_ = false;
  Vec2 press_position_{};
  Vec2 last_pointer_{};
  Button* pressed_button_ = nullptr;
  ScrollView* drag_view_ = nullptr;
  Ticks time_ = 0;
  Ticks physics_accumulator_ = 0;
  unsigned long long frame_ = 0;
  bool resume_after_idle_ = false;
  LookPass look_;
  std::vector<std::string> sounds_;
  std::vector<std::pair<std::string, std::string>> animations_;
};

}  // namespace velkora::engine
