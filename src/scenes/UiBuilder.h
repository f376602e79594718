#pragma once
// Small helpers the scene builders share to make images, labels, buttons, panels, the
// sound set-up and the animator states every scene names. Positions and sizes are
// canvas units.

#include <functional>
#include <string>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Label.h"
#include "engine/Math.h"

namespace velkora {
class AudioManager;
}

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
  /// The smallest side of anything the player taps.
  static constexpr float kTouch = 88;

  explicit UiBuilder(engine::Scene& scene) : scene_(scene) {}

  engine::GameObject& Object(const std::string& name, engine::GameObject* parent,
                             engine::Vec2 pos = {}, engine::Vec2 size = {});
  /// An image; size 0 takes the sprite's catalogue size.
  engine::GameObject& Image(const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                            engine::Vec2 size, const std::string& sprite,
                            engine::Color color = {1, 1, 1, 1});
  engine::GameObject& Label(const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                            engine::Vec2 size, const std::string& text, float font_size,
                            engine::Color color, engine::Font font = engine::Font::Regular,
                            engine::Align align = engine::Align::Center);
  /// A button on `sprite` with an optional icon child (child 0) centred on it.
  engine::GameObject& Button(const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                             engine::Vec2 size, const std::string& sprite, const std::string& icon,
                             std::function<void()> on_click);
  /// A wide button with a text (child 0 is the label).
  engine::GameObject& TextButton(const std::string& name, engine::GameObject* parent,
                                 engine::Vec2 pos, engine::Vec2 size, const std::string& shaped,
                                 std::function<void()> on_click, float font_size = 40);
  /// A dialog: the returned root, created inactive, with a switched-off animator holding
  /// "panelOpen" and "panelClose"; child 0 is a full-screen veil that blocks taps, child 1
  /// the panel image.
  engine::GameObject& Dialog(const std::string& name, engine::GameObject* parent,
                             engine::Vec2 panel_pos, engine::Vec2 panel_size);
  /// The full-screen "please wait" overlay shown while the next scene loads, hidden;
  /// build it after everything it must cover.
  engine::GameObject& WaitOverlay();
  /// The panel image of a dialog made by Dialog().
  static engine::GameObject& DialogPanel(engine::GameObject& dialog);

  /// An animator that starts switched off. Without a default state, switching it on
  /// starts nothing until its component names a state; the alarm and the bonus-word
  /// button, which are replayed by "play the current state", keep their first state.
  static engine::Animator& Animator(engine::GameObject& object,
                                    std::vector<engine::AnimationClip> states,
                                    bool default_state = false);

  /// The scene's AudioManager on an object of its own: a click source, a looping music
  /// source, the clips and the toggle icons.
  AudioManager& Sound();
  /// The settings button at `pos` and, dropping below it, the bar with the sound and
  /// music toggles (closed: squashed to nothing, so its toggles take no taps).
  void SettingsBar(engine::Vec2 pos, AudioManager& audio);

  engine::Scene& scene() { return scene_; }

  // The named animator states. One-shot states last 0.15 to 0.4 s.
  /// A dialog opens: grows from 0.9 and fades in, 0.25 s.
  static engine::AnimationClip PanelOpen();
  /// A dialog closes: shrinks a little and fades out in 0.2 s, then is deactivated.
  static engine::AnimationClip PanelClose();
  /// One quick pulse to `peak` and back, 0.25 s ("answerPlass" on the coin counter and
  /// the bonus-word button).
  static engine::AnimationClip Bump(const std::string& name, float peak = 1.15f);
  /// The found-answer plate pops from 0.6 to full size in 0.2 s ("img_answer").
  static engine::AnimationClip Pop(const std::string& name);
  /// An inviting gift button breathes between 1 and 1.08 once a second, until its
  /// component switches the animator off ("btn_gift_plass").
  static engine::AnimationClip Breathe(const std::string& name);
  /// The settings bar unfolds downward ("setingBarOpen") or folds up ("setingBarClose").
  static engine::AnimationClip SettingsBarOpen();
  static engine::AnimationClip SettingsBarClose();
  /// The picked gift box lifts and stays a little larger ("gift_box").
  static engine::AnimationClip GiftBox();
  /// The alarm: fades in, stays about two seconds, fades out.
  static engine::AnimationClip Alarm();

 private:
  engine::Scene& scene_;
};

}  // namespace velkora::scenes
