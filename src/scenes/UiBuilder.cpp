/*
 * Turns small definition structs into scene objects with their components attached, and supplies
 * the animation clips those objects play. The larger widgets are composed from the basic ones: a
 * text button is a button plus a label, and dialogs and bars are stacked images. Animators are
 * created switched off, so nothing moves until the component that owns the behaviour starts it.
 * The order in which children are created matters, because DialogPanel finds its child by index.
 */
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
#include "scenes/NightLook.h"
#include "scenes/Palette.h"
#include "scenes/RestPose.h"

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

GameObject& UiBuilder::Image(const ImageDef& def) {
  Vec2 size = def.size;
  // One zero side is enough to replace both: {100, 0} takes the full catalogue size, not a width
  // of 100. If there is no catalogue or no entry for the sprite, the given size stays as it is.
  if ((size.x == 0 || size.y == 0) && !def.sprite.empty())
    if (auto* cat = scene_.engine().sprites())
      if (auto* e = cat->Find(def.sprite)) size = e->size;
  GameObject& o = Object(def.name, def.parent, def.pos, size);
  auto& img = o.AddComponent<engine::Image>();
  img.set_sprite(def.sprite);
  img.set_color(def.color);
  return o;
}

GameObject& UiBuilder::Label(const LabelDef& def) {
  GameObject& o = Object(def.name, def.parent, def.pos, def.size);
  auto& l = o.AddComponent<engine::Label>();
  l.set_text(def.text);
  l.set_size(def.font_size);
  l.set_color(def.color);
  l.set_font(def.font);
  l.set_align(def.align);
  return o;
}

GameObject& UiBuilder::Button(const ButtonDef& def) {
  GameObject& o = Image({.name = def.name,
                         .parent = def.parent,
                         .pos = def.pos,
                         .size = def.size,
                         .sprite = def.sprite});
  auto& b = o.AddComponent<engine::Button>();
  b.set_on_click(def.on_click);
  if (!def.icon.empty()) {
    // Read from the object and not from the definition, since Image may have replaced a zero size
    // with the catalogue's. On an 88 by 88 button the icon comes out about 56 units wide.
    Vec2 s = o.transform().size();
    float side = std::min(s.x, s.y) * 0.64f;
    Image({.name = def.name + "_icon", .parent = &o, .size = {side, side}, .sprite = def.icon});
  }
  return o;
}

GameObject& UiBuilder::TextButton(const TextButtonDef& def) {
  GameObject& o = Button({.name = def.name,
                          .parent = def.parent,
                          .pos = def.pos,
                          .size = def.size,
                          .sprite = "btn_wide",
                          .on_click = def.on_click});
  Label({.name = def.name + "_text",
         .parent = &o,
         .pos = {0, 4},
         .size = def.size,
         .text = def.text,
         .font_size = def.font_size,
         .color = palette::kTealNight,  // teal deep reads too faintly on the saffron
         .font = engine::Font::Bold});
  return o;
}

GameObject& UiBuilder::Dialog(const DialogDef& def) {
  // The animator scales and fades the whole dialog; the veil undoes the scale.
  const Vec2 canvas{engine::kCanvasWidth, engine::kCanvasHeight};
  // The root spans the canvas at the origin whatever the panel's position, so panel_pos shifts
  // only the panel and the veil stays centred.
  GameObject& dialog = Object(def.name, def.parent, {0, 0}, canvas);
  Animator(dialog, {PanelOpen(), PanelClose()});
  GameObject& veil =
      Image({.name = def.name + "_veil", .parent = &dialog, .size = canvas, .sprite = "panel_dim"});
  veil.GetComponent<engine::Image>()->set_blocks_taps(true);
  veil.AddComponent<CanvasCover>();
  // Must stay the second child, after the veil: DialogPanel looks it up by that index, and it has
  // to draw over the dimming.
  Image({.name = def.name + "_panel",
         .parent = &dialog,
         .pos = def.panel_pos,
         .size = def.panel_size,
         .sprite = "panel"});
  // PanelClose also ends by deactivating the dialog, so a new dialog starts out just as a closed
  // one is left. It has to be made active again before "panelOpen" can be seen.
  dialog.SetActive(false);
  return dialog;
}

GameObject& UiBuilder::WaitOverlay() {
  GameObject& wait = Image({.name = "panel_wait",
                            .size = {engine::kCanvasWidth, engine::kCanvasHeight},
                            .sprite = "panel_dim"});
  wait.GetComponent<engine::Image>()->set_blocks_taps(true);
  Label({.name = "wait_text",
         .parent = &wait,
         .size = {600, 80},
         .text = Shaped(u"لطفاً صبر کنید…"),
         .font_size = 40,
         .color = palette::kCream,
         .font = engine::Font::Bold});
  // Hidden also means that its tap blocking is out of the way until the overlay is activated.
  wait.SetActive(false);
  return wait;
}

engine::Image& UiBuilder::Bar(const BarDef& def) {
  GameObject& back = Image({.name = def.name,
                            .parent = def.parent,
                            .pos = def.pos,
                            .size = def.size,
                            .sprite = "bar_back"});
  // Same size as the back image and centred on it, so at fill amount 1 it covers the back
  // completely.
  GameObject& fill =
      Image({.name = def.fill, .parent = &back, .size = def.size, .sprite = "bar_fill"});
  auto* img = fill.GetComponent<engine::Image>();
  img->set_filled(true);
  // Progress runs from 0, where only the back image shows, to 1. The caller moves it through the
  // returned image.
  img->set_fill_amount(0);
  return *img;
}

// Breathe never ends by itself, so switching its animator off can freeze the button at any point
// of the cycle, for example at 1.04 after a quarter of a second. RestPose watches the same
// animator and then puts the scale back to 1.
engine::Animator& UiBuilder::GiftInvitation(GameObject& button) {
  engine::Animator& anim = Animator(button, {Breathe("btn_gift_plass")});
  button.AddComponent<RestPose>().animator = &anim;
  return anim;
}

GameObject& UiBuilder::DialogPanel(GameObject& dialog) {
  // Valid only for a root returned by Dialog, with its first two children still in the order they
  // were made.
  return *dialog.child(1);
}

std::string UiBuilder::Shaped(std::u16string_view logical) const {
  return scene_.engine().services().shaper.Shape(text::ToUtf8(logical));
}

// Takes the clips by value so that they can be moved into the animator. The order of the list
// matters when default_state is true, because the first clip is then the one that plays when the
// animator is switched on.
engine::Animator& UiBuilder::Animator(GameObject& object, std::vector<AnimationClip> states,
                                      bool default_state) {
  auto& anim = object.AddComponent<engine::Animator>();
  for (auto& s : states) anim.AddState(std::move(s));
  // An empty name clears the default, so a component can enable the animator first and choose the
  // state afterwards without another clip starting in between.
  if (!default_state) anim.set_default_state("");
  anim.set_enabled(false);
  return anim;
}

AudioManager& UiBuilder::Sound() {
  GameObject& audio_object = Object("Audio", nullptr);
  auto& audio = audio_object.AddComponent<AudioManager>();
  // Click and music get separate sources, so a click does not cut off the music and only the music
  // loops. The manager keeps plain pointers to both, so these child objects must live as long as
  // it does.
  auto& click = Object("click_source", &audio_object).AddComponent<engine::AudioSource>();
  auto& music = Object("music_source", &audio_object).AddComponent<engine::AudioSource>();
  music.loop = true;  // the music is cut to loop without a seam
  audio.audio_source = &click;
  audio.music_source = &music;
  audio.audio_clip = {"click"};
  audio.music_clip = {"music"};
  audio.audio_sprite = {"icon_sound_on", "icon_sound_off"};
  audio.music_sprite = {"icon_music_on", "icon_music_off"};
  audio.night_sprite = {"icon_night", "icon_day"};
  // Captures the engine itself and not this builder, so the callback still works after the builder
  // has gone out of scope.
  audio.use_look = [&engine = scene_.engine()](bool night) { NightLook::Use(engine, night); };
  return audio;
}

// The fade is done at 0.2 s, slightly before the growth ends at 0.25 s. Both tweens set their
// start values, which clears the alpha of 0 and the scale of 0.92 left by an earlier PanelClose.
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
  // Without this the closed dialog would stay active at alpha 0, with its veil still set to block
  // taps.
  c.end_action = EndAction::Deactivate;
  return c;
}

// Rises in 0.1 s and falls back in 0.15 s. The second tween starts at the peak where the first one
// stops, so there is no jump, and the clip ends at scale 1, ready to be played again.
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

// The cycle ends at the scale it began with, so the loop has no visible seam. It has no end of its
// own and must be stopped from outside.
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
  // Only the y scale changes; x is held at 1 so that the bar keeps its full width while unfolding.
  c.tweens = {{TweenProperty::Scale, 0, 0.2f, {1, 0}, {1, 1}, Ease::OutQuad}};
  return c;
}

AnimationClip UiBuilder::SettingsBarClose() {
  AnimationClip c;
  c.name = "setingBarClose";
  c.duration = 0.15f;
  // Ends at a y scale of 0 without deactivating the object, which is also where SettingsBarOpen
  // begins.
  c.tweens = {{TweenProperty::Scale, 0, 0.15f, {1, 1}, {1, 0}, Ease::InQuad}};
  return c;
}

AnimationClip UiBuilder::GiftBox() {
  AnimationClip c;
  c.name = "gift_box";
  c.duration = 0.35f;
  // Overshoots to 1.25, then settles at 1.1 and not at 1, so the picked box stays enlarged after
  // the clip ends.
  c.tweens = {{TweenProperty::Scale, 0, 0.15f, {1, 1}, {1.25f, 1.25f}, Ease::OutQuad},
              {TweenProperty::Scale, 0.15f, 0.35f, {1.25f, 1.25f}, {1.1f, 1.1f}, Ease::InOutQuad}};
  return c;
}

AnimationClip UiBuilder::Alarm() {
  AnimationClip c;
  c.name = "alarm";
  c.duration = 2.6f;
  // No tween covers the time from 0.25 to 2.25 s, so alpha holds at 1 and the message can be read
  // for 2 s. When changing the duration, move the fade-out with it so that the clip still ends at
  // alpha 0.
  c.tweens = {{TweenProperty::Alpha, 0, 0.25f, {0, 0}, {1, 1}, Ease::OutQuad},
              {TweenProperty::Alpha, 2.25f, 2.6f, {1, 1}, {0, 0}, Ease::InQuad}};
  return c;
}

}  // namespace velkora::scenes
