/*
 * Builds the settings button and a bar of three toggles, and passes each tap to the AudioManager.
 * In return the manager receives the bar's animator and the toggles' icons, so it can move the bar
 * and change the pictures.
 */
#include "scenes/parts/SettingsBarPart.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "menus/AudioManager.h"
#include "scenes/UiBuilder.h"

namespace velkora::scenes {

using engine::GameObject;

void SettingsBarPart::Build(UiBuilder& ui, const Def& def) {
  // The click handlers copy this pointer, so the manager must outlive the buttons.
  AudioManager* a = def.audio;
  const engine::Vec2 pos = def.pos;
  ui.Button({.name = "btn_settings", .pos = pos, .icon = "icon_settings", .on_click = [a] {
               a->Seting();
             }});
  // Hangs from its top edge just under the button, so it unfolds downward.
  GameObject& bar = ui.Image({.name = "settings_bar",
                              .pos = {pos.x, pos.y - 50},
                              .size = {104, 318},
                              .sprite = "settings_bar"});
  bar.transform().set_pivot({0.5f, 1});
  // Zero height with the pivot on the top edge: as the y scale grows, the top stays put and the
  // bar opens downward.
  bar.transform().set_local_scale({1, 0});
  // The toggles sit 62, 160 and 258 below the top edge, 98 apart, which leaves 60 under the last
  // one in a bar 318 high.
  GameObject& sound = ui.Button({.name = "btn_audio",
                                 .parent = &bar,
                                 .pos = {0, -62},
                                 .sprite = "btn_small",
                                 .icon = "icon_sound_on",
                                 .on_click = [a] { a->BtnAudio(); }});
  GameObject& music = ui.Button({.name = "btn_music",
                                 .parent = &bar,
                                 .pos = {0, -160},
                                 .sprite = "btn_small",
                                 .icon = "icon_music_on",
                                 .on_click = [a] { a->BtnMusic(); }});
  GameObject& night = ui.Button({.name = "btn_night",
                                 .parent = &bar,
                                 .pos = {0, -258},
                                 .sprite = "btn_small",
                                 .icon = "icon_night",
                                 .on_click = [a] { a->BtnNight(); }});
  a->seting_bar =
      &UiBuilder::Animator(bar, {UiBuilder::SettingsBarOpen(), UiBuilder::SettingsBarClose()});
  // Takes the Image of each button's first child, the icon, and not the button's own background. A
  // child placed ahead of it would break this lookup.
  a->img_audio = sound.child(0)->GetComponent<engine::Image>();
  a->img_music = music.child(0)->GetComponent<engine::Image>();
  a->img_night = night.child(0)->GetComponent<engine::Image>();
}

}  // namespace velkora::scenes
