#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace velkora::engine {

enum class Ease { Linear, OutQuad, InQuad, InOutQuad, OutBack };
enum class TweenProperty { Scale, Position, Alpha };

/// One property moving from `from` to `to` between `start` and `end` seconds of a clip.
/// Position values are offsets from where the object stood when the clip began; Alpha
/// uses `x` only.
struct Tween {
  TweenProperty property = TweenProperty::Scale;
  float start = 0, end = 0.25f;
  Vec2 from{1, 1}, to{1, 1};
  Ease ease = Ease::OutQuad;
};

enum class EndAction { None, Deactivate };

/// A named animator state: a short clip of tweens with an optional end action.
struct AnimationClip {
  std::string name;
  float duration = 0.25f;
  bool loop = false;
  std::vector<Tween> tweens;
  EndAction end_action = EndAction::None;
};

}  // namespace velkora::engine
