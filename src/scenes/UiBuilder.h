#pragma once
// Small helpers the scene builders share to make images, labels, buttons, panels, the
// sound set-up and the animator states every scene names. Positions and sizes are
// canvas units.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Label.h"
#include "engine/Math.h"
#include "scenes/Palette.h"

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

  /// What the widget makers take; fields left out keep these defaults. Name the fields
  /// (`ui.Label({.name = "txt_coin", .parent = &counter, .font_size = 32})`).
  struct ImageDef {
    std::string name;
    engine::GameObject* parent = nullptr;
    engine::Vec2 pos{};
    engine::Vec2 size{};  ///< 0: the sprite's catalogue size
    std::string sprite;
    engine::Color color{1, 1, 1, 1};
  };
  struct LabelDef {
    std::string name;
    engine::GameObject* parent = nullptr;
    engine::Vec2 pos{};
    engine::Vec2 size{};
    std::string text;  ///< shaped already
    float font_size = 28;
    engine::Color color = palette::kInk;
    engine::Font font = engine::Font::Regular;
    engine::Align align = engine::Align::Center;
  };
  /// A button on `sprite` with an optional icon child (child 0) centred on it.
  struct ButtonDef {
    std::string name;
    engine::GameObject* parent = nullptr;
    engine::Vec2 pos{};
    engine::Vec2 size{kTouch, kTouch};
    std::string sprite = "btn_round";
    std::string icon;
    std::function<void()> on_click;
  };
  /// A wide button with a text (child 0 is the label).
  struct TextButtonDef {
    std::string name;
    engine::GameObject* parent = nullptr;
    engine::Vec2 pos{};
    engine::Vec2 size{300, 100};
    std::string text;  ///< shaped already
    std::function<void()> on_click;
    float font_size = 40;
  };
  /// A dialog: the returned root, created inactive, with a switched-off animator holding
  /// "panelOpen" and "panelClose"; child 0 is a full-screen veil that blocks taps, child 1
  /// the panel image.
  struct DialogDef {
    std::string name;
    engine::GameObject* parent = nullptr;
    engine::Vec2 panel_pos{};
    engine::Vec2 panel_size{600, 820};
  };

  /// A progress bar: the back image `name` and over it the filled image `fill`, empty.
  struct BarDef {
    std::string name;
    std::string fill;
    engine::GameObject* parent = nullptr;
    engine::Vec2 pos{};
    engine::Vec2 size{360, 32};
  };

  explicit UiBuilder(engine::Scene& scene) : scene_(scene) {}

  engine::GameObject& Object(const std::string& name, engine::GameObject* parent,
                             engine::Vec2 pos = {}, engine::Vec2 size = {});
  engine::GameObject& Image(const ImageDef& def);
  engine::GameObject& Label(const LabelDef& def);
  engine::GameObject& Button(const ButtonDef& def);
  engine::GameObject& TextButton(const TextButtonDef& def);
  engine::GameObject& Dialog(const DialogDef& def);
  /// Returns the fill image.
  engine::Image& Bar(const BarDef& def);
  /// A gift button that breathes while its gift waits and rests at full size otherwise;
  /// returns its animator, which the gift's component switches.
  static engine::Animator& GiftInvitation(engine::GameObject& button);
  /// The full-screen "please wait" overlay shown while the next scene loads, hidden;
  /// build it after everything it must cover.
  engine::GameObject& WaitOverlay();
  /// The panel image of a dialog made by Dialog().
  static engine::GameObject& DialogPanel(engine::GameObject& dialog);
  /// A text in reading order, shaped for drawing with the scene's shaper.
  std::string Shaped(std::u16string_view logical) const;

  /// An animator that starts switched off. Without a default state, switching it on
  /// starts nothing until its component names a state; the alarm and the bonus-word
  /// button, which are replayed by "play the current state", keep their first state.
  static engine::Animator& Animator(engine::GameObject& object,
                                    std::vector<engine::AnimationClip> states,
                                    bool default_state = false);

  /// The scene's AudioManager on an object of its own: a click source, a looping music
  /// source, the clips and the toggle icons.
  AudioManager& Sound();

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
