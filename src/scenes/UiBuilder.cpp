#include "scenes/UiBuilder.h"

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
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

GameObject& UiBuilder::TextButton(const std::string& name, GameObject* parent, Vec2 pos,
                                  Vec2 size, const std::string& shaped,
                                  std::function<void()> on_click, float font_size) {
  GameObject& o = Button(name, parent, pos, size, "btn_wide", "", std::move(on_click));
  Label(name + "_text", &o, {0, 4}, size, shaped, font_size, palette::kInk, engine::Font::Bold);
  return o;
}

GameObject& UiBuilder::Dialog(const std::string& name, GameObject* parent, Vec2 panel_pos,
                              Vec2 panel_size) {
  GameObject& veil = Image(name, parent, {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight},
                           "panel_dim");
  veil.GetComponent<engine::Image>()->set_blocks_taps(true);
  auto& anim = veil.AddComponent<engine::Animator>();
  anim.AddState(PanelOpen());
  anim.AddState(PanelClose());
  anim.set_enabled(false);
  Image(name + "_panel", &veil, panel_pos, panel_size, "panel");
  veil.SetActive(false);
  return veil;
}

GameObject& UiBuilder::DialogPanel(GameObject& dialog) { return *dialog.child(0); }

AnimationClip UiBuilder::PanelOpen() {
  AnimationClip c;
  c.name = "panelOpen";
  c.duration = 0.3f;
  c.tweens = {{TweenProperty::Scale, 0, 0.3f, {0.85f, 0.85f}, {1, 1}, Ease::OutBack},
              {TweenProperty::Alpha, 0, 0.2f, {0, 0}, {1, 1}, Ease::OutQuad}};
  return c;
}

AnimationClip UiBuilder::PanelClose() {
  AnimationClip c;
  c.name = "panelClose";
  c.duration = 0.2f;
  c.tweens = {{TweenProperty::Scale, 0, 0.2f, {1, 1}, {0.9f, 0.9f}, Ease::InQuad},
              {TweenProperty::Alpha, 0, 0.2f, {1, 1}, {0, 0}, Ease::InQuad}};
  c.end_action = EndAction::Deactivate;
  return c;
}

AnimationClip UiBuilder::Bump(const std::string& name, float peak) {
  AnimationClip c;
  c.name = name;
  c.duration = 0.3f;
  c.tweens = {{TweenProperty::Scale, 0, 0.12f, {1, 1}, {peak, peak}, Ease::OutQuad},
              {TweenProperty::Scale, 0.12f, 0.3f, {peak, peak}, {1, 1}, Ease::InOutQuad}};
  return c;
}

AnimationClip UiBuilder::Pulse(const std::string& name) {
  AnimationClip c;
  c.name = name;
  c.duration = 0.8f;
  c.loop = true;
  c.tweens = {{TweenProperty::Scale, 0, 0.4f, {1, 1}, {1.12f, 1.12f}, Ease::InOutQuad},
              {TweenProperty::Scale, 0.4f, 0.8f, {1.12f, 1.12f}, {1, 1}, Ease::InOutQuad}};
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
