#pragma once

#include <string>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/GameTime.h"

namespace velkora::engine {

/// Plays named states (clips of tweens) on its object. Enabling it starts the
/// default state at its next tick unless a state is played first; Play() switches state;
/// PlayCurrent() replays the current state from its beginning. Ticked after the sequence phase of
/// each frame.
class Animator : public Component {
 public:
  std::string_view TypeName() const override { return "Animator"; }

  void AddState(AnimationClip clip);
  void set_default_state(std::string name) { default_state_ = std::move(name); }
  bool HasState(std::string_view name) const;

  /// Starts `state` from its beginning. An unknown state is logged and ignored.
  void Play(std::string_view state);
  /// The play request with state id 0: the current (or default) state again from the start.
  void PlayCurrent();
  const std::string& current_state() const { return current_; }
  bool playing() const { return playing_; }
  /// Its next tick changes something: a clip runs, or the default state has yet to start.
  bool busy() const { return playing_ || (current_.empty() && !default_state_.empty()); }

  void Tick(Ticks dt);

 private:
  const AnimationClip* Find(std::string_view name) const;
  void Apply(const AnimationClip& clip, float t);

  std::vector<AnimationClip> states_;
  std::string default_state_;
  std::string current_;
  Ticks elapsed_ = 0;
  bool playing_ = false;
  Vec2 base_position_{};
};

}  // namespace velkora::engine
