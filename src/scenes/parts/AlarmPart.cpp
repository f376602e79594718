/*
 * Builds a pill that starts out invisible, puts a label on it, and hands the pill's animator and
 * the label to ShopCoin.
 */
#include "scenes/parts/AlarmPart.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "rewards/ShopCoin.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace velkora::scenes {

using engine::GameObject;

void AlarmPart::Build(UiBuilder& ui, ShopCoin& shop) {
  GameObject& alarm =
      ui.Image({.name = "alarm",
                .pos = {0, -40},
                .size = {520, 80},
                .sprite = "alarm",
                .color = {0.8f, 0.8f, 0.8f, 1}});  // deeper, so cream reads on it
  // Transparent but still active, so the pill stays in the scene while it cannot be seen.
  alarm.set_alpha(0);
  GameObject& text = ui.Label({.name = "txt_alarm",
                               .parent = &alarm,
                               .pos = {0, 2},
                               .size = {500, 70},
                               .color = palette::kCream});
  // ShopCoin keeps plain pointers here, so the pill must stay alive as long as the shop may use
  // them.
  shop.anim_alarm = &UiBuilder::Animator(alarm, {UiBuilder::Alarm()}, true);
  shop.txt_alarm = text.GetComponent<engine::Label>();
}

}  // namespace velkora::scenes
