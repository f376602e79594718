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
constexpr float kIconX = -140;
}  // namespace

ChaleshTime& BuildChallengeButton(UiBuilder& ui, Vec2 pos, AudioManager& audio,
                                  ShopCoin& shop) {
  const platform::TextShaper& shaper = ui.scene().engine().services().shaper;
  auto shaped = [&shaper](std::u16string_view logical) {
    return shaper.Shape(text::ToUtf8(logical));
  };
  GameObject& button = ui.Button("btn_chalesh", nullptr, pos, kSize, "btn_wide", "", nullptr);
  auto& timer = button.AddComponent<ChaleshTime>();
  button.GetComponent<engine::Button>()->set_on_click([&timer] { timer.ChaleshClick(); });
  ui.Image("btn_chalesh_icon", &button, {kIconX, 0}, {60, 60}, "icon_chalesh");
  ui.Label("btn_chalesh_text", &button, {66, 4}, {240, kSize.y}, shaped(u"چالش روزانه"), 34,
           palette::kInk, engine::Font::Bold);

  // The time left, over the cup, on the counter's dark pill so it reads on the dimmed
  // button: hours, minutes and seconds left to right.
  GameObject& time = ui.Image("gm_time", &button, {-112, 0}, {140, 58}, "counter");
  auto digits = [&](const char* name, float x) {
    return ui.Label(name, &time, {x, 1}, {36, 50}, "00", 26, palette::kGoldLight,
                    engine::Font::LatinBold)
        .GetComponent<engine::Label>();
  };
  timer.txt_hour = digits("txt_hour", -38);
  timer.txt_min = digits("txt_min", 0);
  timer.txt_sec = digits("txt_sec", 38);
  for (float x : {-19.0f, 19.0f})
    ui.Label("time_colon", &time, {x, 3}, {10, 50}, ":", 24, palette::kGoldLight,
             engine::Font::LatinBold);
  time.SetActive(false);

  // Until the first season is done: a lock over the cup, and why.
  GameObject& lock = ui.Object("gm_lock", &button);
  ui.Image("lock_disc", &lock, {kIconX, 0}, {72, 72}, "btn_small");
  ui.Image("lock_icon", &lock, {kIconX, 0}, {44, 44}, "icon_lock");
  ui.Label("lock_text", &lock, {0, -kSize.y / 2 - 26}, {420, 44}, shaped(u"بعد از پایان فصل اول"),
           26, palette::kInk);

  timer._audio = &audio;
  timer._shop = &shop;
  timer.btn = button.GetComponent<engine::Button>();
  timer.gm_time = &time;
  timer.gm_lock = &lock;
  return timer;
}

}  // namespace velkora::scenes
