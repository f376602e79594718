#pragma once
// Colours and clips of the puzzle scenes, after the look guide (docs/look.md).

#include "engine/AnimationClip.h"
#include "engine/Math.h"

namespace velkora::scenes::puzzle_look {

inline const engine::Color kInk = engine::Color::Hex(0x3A2E26);        // text on light surfaces
inline const engine::Color kTealDeep = engine::Color::Hex(0x0E4F55);   // letters, panel titles
inline const engine::Color kCream = engine::Color::Hex(0xFFF8EA);      // text on teal and plates
inline const engine::Color kGoldLight = engine::Color::Hex(0xFFE08A);  // the coin counter
inline const engine::Color kSaffron = engine::Color::Hex(0xF2B233);    // reward labels, amounts

/// The found-answer plate pops from 0.6 to full size.
inline engine::AnimationClip Pop(const char* name) {
  engine::AnimationClip c;
  c.name = name;
  c.duration = 0.2f;
  c.tweens = {{engine::TweenProperty::Scale, 0, 0.2f, {0.6f, 0.6f}, {1, 1}, engine::Ease::OutQuad}};
  return c;
}

/// An inviting gift button breathes once a second.
inline engine::AnimationClip Breathe(const char* name) {
  engine::AnimationClip c;
  c.name = name;
  c.duration = 1.0f;
  c.loop = true;
  c.tweens = {
      {engine::TweenProperty::Scale, 0, 0.5f, {1, 1}, {1.08f, 1.08f}, engine::Ease::InOutQuad},
      {engine::TweenProperty::Scale, 0.5f, 1.0f, {1.08f, 1.08f}, {1, 1}, engine::Ease::InOutQuad}};
  return c;
}

}  // namespace velkora::scenes::puzzle_look
