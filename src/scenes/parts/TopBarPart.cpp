#include "scenes/parts/TopBarPart.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "rewards/ShopCoin.h"
#include "rewards/Wallet.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace velkora::scenes {

using engine::GameObject;

TopBarPart TopBarPart::Build(UiBuilder& ui, const Def& def) {
  TopBarPart part;
  if (def.home)
    ui.Button({.name = "btn_home", .pos = {300, def.y}, .icon = "icon_home", .on_click = def.home});
  if (def.level_caption)
    part.level_caption =
        ui.Label({.name = "txt_level",
                  .pos = {def.caption_x, def.y},
                  .size = {def.caption_width, 60},
                  .font_size = 34})
            .GetComponent<engine::Label>();
  GameObject& counter = ui.Image({.name = "coin_counter",
                                  .pos = {def.counter_x, def.y},
                                  .size = {200, 70},
                                  .sprite = "counter"});
  auto& wallet = counter.AddComponent<Wallet>();
  auto& shop = counter.AddComponent<ShopCoin>();
  shop._wallet = &wallet;
  shop._audio = def.audio;
  GameObject& coin_label = ui.Label({.name = "txt_coin",
                                     .parent = &counter,
                                     .pos = {-22, 1},
                                     .size = {130, 56},
                                     .font_size = 32,
                                     .color = palette::kGoldLight,
                                     .font = engine::Font::LatinBold});
  GameObject& coin_icon = ui.Image({.name = "coin_icon",
                                    .parent = &counter,
                                    .pos = {66, 0},
                                    .size = {56, 56},
                                    .sprite = "icon_coin"});
  UiBuilder::Animator(coin_icon, {UiBuilder::Bump("answerPlass", 1.15f)});
  shop.txt_coin = coin_label.GetComponent<engine::Label>();
  ShopCoin* s = &shop;
  ui.Button({.name = "btn_shop", .pos = {def.shop_x, def.y}, .icon = "icon_shop", .on_click = [s] {
               s->CoinShop();
             }});
  part.wallet = &wallet;
  part.shop = &shop;
  part.coin_target = &coin_icon.transform();
  return part;
}

}  // namespace velkora::scenes
