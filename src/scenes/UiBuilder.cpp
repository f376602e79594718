#include "scenes/UiBuilder.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "menus/AudioManager.h"
#include "platform/Text.h"
#include "platform/TextShaper.h"
#include "scenes/CanvasCover.h"
#include "scenes/Palette.h"

namespace velkora::scenes {

using engine::AnimationClip;
using engine::Ease;
using engine::EndAction;
using engine::GameObject;
using engine::TweenProperty;
using engine::Vec2;

GameObject& UiBuilder::Object(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
  GameObject& o = scene_.CreateObject(name, parent);
  o.transform().set_local_position(pos);
  o.transform().set_size(size);
  return o;
}

GameObject& UiBuilder::Image(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size,
                             const std::string& sprite, engine::Color color) {
  if ((size.x == 0 || size.y == 0) && !sprite.empty())
    if (auto* cat = scene_.engine().sprites())
      if (auto* e = cat->Find(sprite)) size = e->size;
  GameObject& o = Object(name, parent, pos, size);
  auto& img = o.AddComponent<engine::Image>();
  img.set_sprite(sprite);
  img.set_color(color);
  return o;
}

GameObject& UiBuilder::Label(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size,
                             const std::string& text, float font_size, engine::Color color,
                             engine::Font font, engine::Align align) {
  GameObject& o = Object(name, parent, pos, size);
  auto& l = o.AddComponent<engine::Label>();
  l.set_text(text);
  l.set_size(font_size);
  l.set_color(color);
  l.set_font(font);
  l.set_align(align);
  return o;
}

GameObject& UiBuilder::Button(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size,
                              const std::string& sprite, const std::string& icon,
                              std::function<void()> on_click) {
  GameObject& o = Image(name, parent, pos, size, sprite);
  auto& b = o.AddComponent<engine::Button>();
  b.set_on_click(std::move(on_click));
  if (!icon.empty()) {
    Vec2 s = o.transform().size();
    float side = std::min(s.x, s.y) * 0.64f;
    Image(name + "_icon", &o, {0, 0}, {side, side}, icon);
  }
  return o;
}

GameObject& UiBuilder::TextButton(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size,
                                  const std::string& shaped, std::function<void()> on_click,
                                  float font_size) {
  GameObject& o = Button(name, parent, pos, size, "btn_wide", "", std::move(on_click));
  Label(name + "_text", &o, {0, 4}, size, shaped, font_size, palette::kInk, engine::Font::Bold);
  return o;
}

GameObject& UiBuilder::Dialog(const std::string& name, GameObject* parent, Vec2 panel_pos,
                              Vec2 panel_size) {
  // The animator scales and fades the whole dialog; the veil undoes the scale.
  const Vec2 canvas{engine::kCanvasWidth, engine::kCanvasHeight};
  GameObject& dialog = Object(name, parent, {0, 0}, canvas);
  Animator(dialog, {PanelOpen(), PanelClose()});
  GameObject& veil = Image(name + "_veil", &dialog, {0, 0}, canvas, "panel_dim");
  veil.GetComponent<engine::Image>()->set_blocks_taps(true);
  veil.AddComponent<CanvasCover>();
  Image(name + "_panel", &dialog, panel_pos, panel_size, "panel");
  dialog.SetActive(false);
  return dialog;
}

GameObject& UiBuilder::WaitOverlay() {
  const platform::TextShaper& shaper = scene_.engine().services().shaper;
  GameObject& wait = Image("panel_wait", nullptr, {0, 0},
                           {engine::kCanvasWidth, engine::kCanvasHeight}, "panel_dim");
  wait.GetComponent<engine::Image>()->set_blocks_taps(true);
  Label("wait_text", &wait, {0, 0}, {600, 80}, shaper.Shape(text::ToUtf8(u"لطفاً صبر کنید…")), 40,
        palette::kCream, engine::Font::Bold);
  wait.SetActive(false);
  return wait;
}

GameObject& UiBuilder::DialogPanel(GameObject& dialog) {
  return *dialog.child(1);
}

engine::Animator& UiBuilder::Animator(GameObject& object, std::vector<AnimationClip> states,
                                      bool default_state) {
  auto& anim = object.AddComponent<engine::Animator>();
  for (auto& s : states) anim.AddState(std::move(s));
  if (!default_state) anim.set_default_state("");
  anim.set_enabled(false);
  return anim;
}

AudioManager& UiBuilder::Sound() {
  GameObject& audio_object = Object("Audio", nullptr);
  auto& audio = audio_object.AddComponent<AudioManager>();
  auto& click = Object("click_source", &audio_object).AddComponent<engine::AudioSource>();
  auto& music = Object("music_source", &audio_object).AddComponent<engine::AudioSource>();
  music.loop = true;  // the music is cut to loop without a seam
  audio.audio_source = &click;
  audio.music_source = &music;
  audio.audio_clip = {"click"};
  audio.music_clip = {"music"};
  audio.audio_sprite = {"icon_sound_on", "icon_sound_off"};
  audio.music_sprite = {"icon_music_on", "icon_music_off"};
  return audio;
}

void UiBuilder::SettingsBar(Vec2 pos, AudioManager& audio) {
  AudioManager* a = &audio;
  Button("btn_settings", nullptr, pos, {kTouch, kTouch}, "btn_round", "icon_settings",
         [a] { a->Seting(); });
  // Hangs from its top edge just under the button, so it unfolds downward.
  GameObject& bar = Image("settings_bar", nullptr, {pos.x, pos.y - 50}, {104, 220}, "settings_bar");
  bar.transform().set_pivot({0.5f, 1});
  bar.transform().set_local_scale({1, 0});
  GameObject& sound = Button("btn_audio", &bar, {0, -62}, {kTouch, kTouch}, "btn_small",
                             "icon_sound_on", [a] { a->BtnAudio(); });
  GameObject& music = Button("btn_music", &bar, {0, -160}, {kTouch, kTouch}, "btn_small",
                             "icon_music_on", [a] { a->BtnMusic(); });
  audio.seting_bar = &Animator(bar, {SettingsBarOpen(), SettingsBarClose()});
  audio.img_audio = sound.child(0)->GetComponent<engine::Image>();
  audio.img_music = music.child(0)->GetComponent<engine::Image>();
}

AnimationClip UiBuilder::PanelOpen() {
  AnimationClip c;
  c.name = "panelOpen";
  c.duration = 0.25f;
  c.tweens = {{TweenProperty::Scale, 0, 0.25f, {0.9f, 0.9f}, {1, 1}, Ease::OutQuad},
              {TweenProperty::Alpha, 0, 0.2f, {0, 0}, {1, 1}, Ease::OutQuad}};
  return c;
}

AnimationClip UiBuilder::PanelClose() {
  AnimationClip c;
  c.name = "panelClose";
  c.duration = 0.2f;
  c.tweens = {{TweenProperty::Scale, 0, 0.2f, {1, 1}, {0.92f, 0.92f}, Ease::InQuad},
              {TweenProperty::Alpha, 0, 0.2f, {1, 1}, {0, 0}, Ease::InQuad}};
  c.end_action = EndAction::Deactivate;
  return c;
}

AnimationClip UiBuilder::Bump(const std::string& name, float peak) {
  AnimationClip c;
  c.name = name;
  c.duration = 0.25f;
  c.tweens = {{TweenProperty::Scale, 0, 0.1f, {1, 1}, {peak, peak}, Ease::OutQuad},
              {TweenProperty::Scale, 0.1f, 0.25f, {peak, peak}, {1, 1}, Ease::InOutQuad}};
  return c;
}

AnimationClip UiBuilder::Pop(const std::string& name) {
  AnimationClip c;
  c.name = name;
  c.duration = 0.2f;
  c.tweens = {{TweenProperty::Scale, 0, 0.2f, {0.6f, 0.6f}, {1, 1}, Ease::OutQuad}};
  return c;
}

AnimationClip UiBuilder::Breathe(const std::string& name) {
  AnimationClip c;
  c.name = name;
  c.duration = 1.0f;
  c.loop = true;
  c.tweens = {{TweenProperty::Scale, 0, 0.5f, {1, 1}, {1.08f, 1.08f}, Ease::InOutQuad},
              {TweenProperty::Scale, 0.5f, 1.0f, {1.08f, 1.08f}, {1, 1}, Ease::InOutQuad}};
  return c;
}

AnimationClip UiBuilder::SettingsBarOpen() {
  AnimationClip c;
  c.name = "setingBarOpen";
  c.duration = 0.2f;
  c.tweens = {{TweenProperty::Scale, 0, 0.2f, {1, 0}, {1, 1}, Ease::OutQuad}};
  return c;
}

AnimationClip UiBuilder::SettingsBarClose() {
  AnimationClip c;
  c.name = "setingBarClose";
  c.duration = 0.15f;
  c.tweens = {{TweenProperty::Scale, 0, 0.15f, {1, 1}, {1, 0}, Ease::InQuad}};
  return c;
}

AnimationClip UiBuilder::GiftBox() {
  AnimationClip c;
  c.name = "gift_box";
  c.duration = 0.35f;
  c.tweens = {{TweenProperty::Scale, 0, 0.15f, {1, 1}, {1.25f, 1.25f}, Ease::OutQuad},
              {TweenProperty::Scale, 0.15f, 0.35f, {1.25f, 1.25f}, {1.1f, 1.1f}, Ease::InOutQuad}};
  return c;
}

AnimationClip UiBuilder::Alarm() {
  AnimationClip c;
  c.name = "alarm";
  c.duration = 2.6f;
  c.tweens = {{TweenProperty::Alpha, 0, 0.25f, {0, 0}, {1, 1}, Ease::OutQuad},
              {TweenProperty::Alpha, 2.25f, 2.6f, {1, 1}, {0, 0}, Ease::InQuad}};
  return c;
}

}  // namespace velkora::scenes
