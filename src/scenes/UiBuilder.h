#pragma once
// Small helpers the scene builders share to make images, labels, buttons, panels and
// the standard animator states. Positions and sizes are canvas units.

#include <functional>
#include <string>

#include "engine/AnimationClip.h"
#include "engine/Label.h"
#include "engine/Math.h"

namespace velkora::engine {
class Scene;
class GameObject;
class Image;
class Button;
class Animator;
}  // namespace velkora::engine

namespace velkora::scenes {

class UiBuilder {
 public:
  explicit UiBuilder(engine::Scene& scene) : scene_(scene) {}

  engine::GameObject& Object(const std::string& name, engine::GameObject* parent,
                             engine::Vec2 pos = {}, engine::Vec2 size = {});
  /// An image; size 0 takes the sprite's catalogue size.
  engine::GameObject& Image(const std::string& name, engine::GameObject* parent,
                            engine::Vec2 pos, engine::Vec2 size, const std::string& sprite,
                            engine::Color color = {1, 1, 1, 1});
  engine::GameObject& Label(const std::string& name, engine::GameObject* parent,
                            engine::Vec2 pos, engine::Vec2 size, const std::string& text,
                            float font_size, engine::Color color,
                            engine::Font font = engine::Font::Regular,
                            engine::Align align = engine::Align::Center);
  /// A button on `sprite` with an optional icon child (child 0) centred on it.
  engine::GameObject& Button(const std::string& name, engine::GameObject* parent,
                             engine::Vec2 pos, engine::Vec2 size, const std::string& sprite,
                             const std::string& icon, std::function<void()> on_click);
  /// A wide button with a text (child 0 is the label).
  engine::GameObject& TextButton(const std::string& name, engine::GameObject* parent,
                                 engine::Vec2 pos, engine::Vec2 size, const std::string& shaped,
                                 std::function<void()> on_click, float font_size = 40);
  /// A dialog: a full-screen veil that blocks taps (the returned root, created inactive,
  /// with an animator holding "panelOpen" and "panelClose") and a panel image child.
  engine::GameObject& Dialog(const std::string& name, engine::GameObject* parent,
                             engine::Vec2 panel_pos, engine::Vec2 panel_size);
  /// The panel image of a dialog made by Dialog().
  static engine::GameObject& DialogPanel(engine::GameObject& dialog);

  engine::Scene& scene() { return scene_; }

  // Standard animator states.
  static engine::AnimationClip PanelOpen();
  static engine::AnimationClip PanelClose();
  /// A short grow-and-back bump under `name` ("answerPlass", "img_answer").
  static engine::AnimationClip Bump(const std::string& name, float peak = 1.25f);
  /// A looping pulse ("btn_gift_plass").
  static engine::AnimationClip Pulse(const std::string& name);
  /// The alarm: fades in, stays about two seconds, fades out.
  static engine::AnimationClip Alarm();

 private:
  engine::Scene& scene_;
};

}  // namespace velkora::scenes
