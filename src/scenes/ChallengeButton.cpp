/*
 * Assembles the challenge button as a tree of objects and hands the parts that change to the
 * ChaleshTime component on it. The button comes first, because the timer sits on it and the images
 * and labels hang under it. The countdown, the lock and the finished notice are separate child
 * objects, so each can be shown or hidden as a whole. The timer's pointers to them are filled at
 * the end, once they exist.
 */
#include "scenes/ChallengeButton.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "platform/Text.h"
#include "platform/TextShaper.h"
#include "rewards/ChaleshTime.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace velkora::scenes {

using engine::GameObject;
using engine::Vec2;

namespace {
constexpr Vec2 kSize{380, 100};
// The cup is 60 wide and so spans -170 to -110. Both lock images share this centre, and the
// countdown pill, 140 wide at -112, spans -182 to -42, so either one covers the cup.
constexpr float kIconX = -140;
}  // namespace

ChaleshTime& BuildChallengeButton(UiBuilder& ui, Vec2 pos, AudioManager& audio, ShopCoin& shop) {
  const platform::TextShaper& shaper = ui.scene().engine().services().shaper;
  auto shaped = [&shaper](std::u16string_view logical) {
    return shaper.Shape(text::ToUtf8(logical));
  };
  // No handler yet: the click goes to the timer, which can be added only once the button exists.
  GameObject& button = ui.Button({.name = "btn_chalesh",
                                  .pos = pos,
                                  .size = kSize,
                                  .sprite = "btn_wide",
                                  .on_click = nullptr});
  auto& timer = button.AddComponent<ChaleshTime>();
  button.GetComponent<engine::Button>()->set_on_click([&timer] { timer.ChaleshClick(); });
  ui.Image({.name = "btn_chalesh_icon",
            .parent = &button,
            .pos = {kIconX, 0},
            .size = {60, 60},
            .sprite = "icon_chalesh"});
  ui.Label({.name = "btn_chalesh_text",
            .parent = &button,
            .pos = {66, 4},
            .size = {240, kSize.y},
            .text = shaped(u"چالش روزانه"),
            .font_size = 34,
            .color = palette::kTealNight,  // as on every wide button
            .font = engine::Font::Bold});

  // The time left, over the cup, on the counter's dark pill so it reads on the dimmed
  // button: hours, minutes and seconds left to right.
  GameObject& time = ui.Image({.name = "gm_time",
                               .parent = &button,
                               .pos = {-112, 0},
                               .size = {140, 58},
                               .sprite = "counter"});
  // Makes one two-digit field and returns its label, so the timer can rewrite the "00"
  // placeholder.
  auto digits = [&](const char* name, float x) {
    return ui
        .Label({.name = name,
                .parent = &time,
                .pos = {x, 1},
                .size = {36, 50},
                .text = "00",
                .font_size = 26,
                .color = palette::kGoldLight,
                .font = engine::Font::LatinBold})
        .GetComponent<engine::Label>();
  };
  timer.txt_hour = digits("txt_hour", -38);
  timer.txt_min = digits("txt_min", 0);
  timer.txt_sec = digits("txt_sec", 38);
  // Each colon stands midway between two fields: 19 lies between 0 and 38.
  for (float x : {-19.0f, 19.0f})
    ui.Label({.name = "time_colon",
              .parent = &time,
              .pos = {x, 3},
              .size = {10, 50},
              .text = ":",
              .font_size = 24,
              .color = palette::kGoldLight,
              .font = engine::Font::LatinBold});
  // Hidden until the timer shows it, whereas the lock below is left active, so the button starts
  // out looking locked.
  time.SetActive(false);

  // Until the first season is done: a lock over the cup, and why.
  GameObject& lock = ui.Object("gm_lock", &button);
  ui.Image({.name = "lock_disc",
            .parent = &lock,
            .pos = {kIconX, 0},
            .size = {72, 72},
            .sprite = "btn_small"});
  ui.Image({.name = "lock_icon",
            .parent = &lock,
            .pos = {kIconX, 0},
            .size = {44, 44},
            .sprite = "icon_lock"});
  // The height puts the text's centre at -100 / 2 - 26 = -76, under the button's lower edge at
  // -50.
  ui.Label({.name = "lock_text",
            .parent = &lock,
            .pos = {0, -kSize.y / 2 - 26},
            .size = {420, 44},
            .text = shaped(u"بعد از پایان فصل اول"),
            .font_size = 26});

  // All 600 solved: the button stays shut for good, and says why.
  GameObject& done = ui.Object("gm_done", &button);
  // Same place and size as the lock's text, so the two would overlap if both objects were active.
  ui.Label({.name = "done_text",
            .parent = &done,
            .pos = {0, -kSize.y / 2 - 26},
            .size = {420, 44},
            .text = shaped(u"همهٔ چالش‌ها را حل کرده‌اید"),
            .font_size = 26});
  done.SetActive(false);

  timer._audio = &audio;
  timer._shop = &shop;
  timer.btn = button.GetComponent<engine::Button>();
  timer.gm_time = &time;
  timer.gm_lock = &lock;
  timer.gm_done = &done;
  return timer;
}

}  // namespace velkora::scenes
