#include "scenes/parts/ShopPanelPart.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "rewards/ShopCoin.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace velkora::scenes {

using engine::GameObject;

void ShopPanelPart::Build(UiBuilder& ui, ShopCoin& shop) {
  GameObject& panel = ui.Dialog({.name = "panel_shop_coin", .panel_size = {600, 700}});
  GameObject& card = UiBuilder::DialogPanel(panel);
  ui.Label({.name = "shop_title",
            .parent = &card,
            .pos = {0, 290},
            .size = {520, 70},
            .text = ui.Shaped(u"فروشگاه سکه"),
            .font_size = 36,
            .color = palette::kTealDeep,
            .font = engine::Font::Bold});
  ui.Image({.name = "shop_coin",
            .parent = &card,
            .pos = {0, 120},
            .size = {120, 120},
            .sprite = "icon_coin"});
  ShopCoin* s = &shop;
  ui.Button({.name = "shop_close",
             .parent = &card,
             .pos = {0, -270},
             .sprite = "btn_small",
             .icon = "icon_close",
             .on_click = [s] { s->CoinShop(); }});
  shop.panel_shop_coin = &panel;
  shop.anim_shop_coin = panel.GetComponent<engine::Animator>();
}

}  // namespace velkora::scenes
