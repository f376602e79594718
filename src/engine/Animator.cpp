/*
 * Plays named clips of tweens on a game object's scale, position and alpha. Play selects a state
 * and shows its first pose at once; Tick then advances the elapsed time and has Apply compute the
 * pose afresh from the clip. Since each pose depends on elapsed time alone and not on the previous
 * pose, frame length does not add up to drift. Position tweens also need base_position_, which
 * Play records.
 */
#include "engine/Animator.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "platform/Log.h"

namespace velkora::engine {

static float Eased(Ease e, float t) {
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutBack: {
      // Overshoots before settling: t = 0.5 gives about 1.09, while t = 0 and t = 1 still give 0
      // and 1.
      const float c1 = 1.70158f, c3 = c1 + 1;
      float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

void Animator::AddState(AnimationClip clip) {
  // The first state added becomes the default.
  if (default_state_.empty()) default_state_ = clip.name;
  states_.push_back(std::move(clip));
}

bool Animator::HasState(std::string_view name) const {
  return Find(name) != nullptr;
}

const AnimationClip* Animator::Find(std::string_view name) const {
  for (auto& s : states_)
    if (s.name == name) return &s;
  // With duplicate names the first one added wins. The pointer is good only until the next
  // AddState, which may move the vector's contents.
  return nullptr;
}

void Animator::Play(std::string_view state) {
  const AnimationClip* clip = Find(state);
  if (!clip) {
    services().log.Write("animator on " + gameObject().name() + ": no state \"" +
                         std::string(state) + "\"");
    return;
  }
  // Restarting the state that is already running keeps the old base. An object based at x = 10 and
  // now 5 along stands at 15; taking that as the base would push it further with each restart.
  if (!playing_ || current_ != state) base_position_ = transform().local_position();
  current_ = std::string(state);
  elapsed_ = 0;
  playing_ = true;
  engine().NoteAnimation(this, current_);
  Apply(*clip, 0);
}

void Animator::PlayCurrent() {
  Play(current_.empty() ? default_state_ : current_);
}

void Animator::Apply(const AnimationClip& clip, float t) {
  Transform& tr = transform();
  // One flag for each TweenProperty value, used as the index; a new property needs a larger array.
  bool seen[3] = {false, false, false};
  for (const Tween& tw : clip.tweens) {
    // A later tween of a property takes over only once it has begun.
    bool& earlier = seen[static_cast<int>(tw.property)];
    bool skip = earlier && t < tw.start;
    earlier = true;
    if (skip) continue;
    float span = tw.end - tw.start;
    // Before its start a tween holds `from`, after its end `to`; a span of zero goes straight to
    // `to` and avoids dividing by zero.
    float u = span <= 0 ? 1.0f : std::clamp((t - tw.start) / span, 0.0f, 1.0f);
    float k = Eased(tw.ease, u);
    Vec2 v = tw.from + (tw.to - tw.from) * k;
    switch (tw.property) {
      case TweenProperty::Scale:
        tr.set_local_scale(v);
        break;
      case TweenProperty::Position:
        tr.set_local_position(base_position_ + v);
        break;
      case TweenProperty::Alpha:
        // An OutBack ease can carry alpha past its target, hence the clamp.
        gameObject().set_alpha(std::clamp(v.x, 0.0f, 1.0f));
        break;
    }
  }
}

void Animator::Tick(Ticks dt) {
  // An enabled animator that was never told a state starts its default one.
  if (current_.empty() && !default_state_.empty()) {
    // Play has just applied time 0, so this tick's dt is not counted.
    Play(default_state_);
    return;
  }
  if (!playing_) return;
  const AnimationClip* clip = Find(current_);
  if (!clip) {
    playing_ = false;
    return;
  }
  elapsed_ += dt;
  Ticks length = SecondsToTicks(clip->duration);
  if (clip->loop && length > 0) {
    // The remainder carries over, so a loop keeps its pace when a tick passes the end. A loop of
    // zero length would divide by zero here and is left to the ending below.
    elapsed_ %= length;
    Apply(*clip, static_cast<float>(TicksToSeconds(elapsed_)));
    return;
  }
  if (elapsed_ >= length) {
    // Ticks rarely land exactly on the end, so the final pose is applied at the full duration.
    Apply(*clip, clip->duration);
    // Cleared before SetActive, so anything that call sets off already finds the clip finished.
    playing_ = false;
    if (clip->end_action == EndAction::Deactivate) gameObject().SetActive(false);
    return;
  }
  Apply(*clip, static_cast<float>(TicksToSeconds(elapsed_)));
}

}  // namespace velkora::engine
