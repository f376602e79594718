/*
 * Builds the coin interface of a scene and wires it to one ShopCoin component. BuildCoinCounter
 * has to come first, since it creates the component that the other two functions take and complete
 * with their own panel, animator and label pointers. The widgets belong to the scene; ShopCoin is
 * only given pointers to them.
 */
#include "scenes/ShopParts.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "platform/Text.h"
#include "platform/TextShaper.h"
#include "rewards/ShopCoin.h"
#include "rewards/Wallet.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace velkora::scenes {

using engine::GameObject;
using engine::Vec2;

CoinCounter BuildCoinCounter(UiBuilder& ui, AudioManager& audio, Vec2 counter_pos,
                             Vec2 shop_pos) {
  GameObject& counter = ui.Image("coin_counter", nullptr, counter_pos, {200, 70}, "counter");
  auto& wallet = counter.AddComponent<Wallet>();
  auto& shop = counter.AddComponent<ShopCoin>();
  shop._wallet = &wallet;
  shop._audio = &audio;
  GameObject& coin_label = ui.Label("txt_coin", &counter, {-22, 1}, {130, 56}, "", 32,
                                    palette::kGoldLight, engine::Font::LatinBold);
  GameObject& coin_icon = ui.Image("coin_icon", &counter, {66, 0}, {56, 56}, "icon_coin");
  // No default state is kept here, so the bump plays only once its name, "answerPlass", is asked
  // for.
  UiBuilder::Animator(coin_icon, {UiBuilder::Bump("answerPlass", 1.15f)});
  shop.txt_coin = coin_label.GetComponent<engine::Label>();
  ui.Button("btn_shop", nullptr, shop_pos, {UiBuilder::kTouch, UiBuilder::kTouch}, "btn_round",
            "icon_shop", [&shop] { shop.CoinShop(); });
  // The result holds references to components of objects in the scene, so it must not be used
  // after those objects are gone.
  return {wallet, shop, coin_icon.transform()};
}

// The title and buttons hang on the panel image rather than on the dialog root, so their positions
// count from the panel's centre. The close button calls the same CoinShop as the shop button does.
void BuildShopPanel(UiBuilder& ui, ShopCoin& shop) {
  const platform::TextShaper& shaper = ui.scene().engine().services().shaper;
  GameObject& panel = ui.Dialog("panel_shop_coin", nullptr, {0, 0}, {600, 700});
  GameObject& card = UiBuilder::DialogPanel(panel);
  ui.Label("shop_title", &card, {0, 290}, {520, 70}, shaper.Shape(text::ToUtf8(u"فروشگاه سکه")),
           36, palette::kTealDeep, engine::Font::Bold);
  ui.Image("shop_coin", &card, {0, 120}, {120, 120}, "icon_coin");
  ui.Button("shop_close", &card, {0, -270}, {UiBuilder::kTouch, UiBuilder::kTouch}, "btn_small",
            "icon_close", [&shop] { shop.CoinShop(); });
  shop.panel_shop_coin = &panel;
  shop.anim_shop_coin = panel.GetComponent<engine::Animator>();
}

void BuildAlarm(UiBuilder& ui, ShopCoin& shop) {
  GameObject& alarm = ui.Image("alarm", nullptr, {0, -40}, {520, 80}, "alarm");
  // The animator starts switched off, so without this the empty strip would be visible until the
  // first message. The clip also ends at alpha 0, which returns the strip to this state.
  alarm.set_alpha(0);
  GameObject& text = ui.Label("txt_alarm", &alarm, {0, 2}, {500, 70}, "", 28, palette::kCream,
                              engine::Font::Regular);
  // The final true keeps the default state, because the alarm is replayed as the current state and
  // not by name.
  shop.anim_alarm = &UiBuilder::Animator(alarm, {UiBuilder::Alarm()}, true);
  shop.txt_alarm = text.GetComponent<engine::Label>();
}

}  // namespace velkora::scenes
