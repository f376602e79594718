/*
 * Builds the coin shop as three linked pieces: an always-present store object, the panel with one
 * button per coin pack, and a purchase sheet. A tap on a pack goes to the store by index, and the
 * sheet's two buttons go to StoreDialog, which holds a pointer to the store. The panel and its
 * animator are handed to ShopCoin, which also handles closing. The top bar must be built first,
 * since its shop and wallet are used here.
 */
#include "scenes/parts/ShopPanelPart.h"

#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "platform/Text.h"
#include "rewards/InAppStore.h"
#include "rewards/ShopCoin.h"
#include "rewards/StoreDialog.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"
#include "scenes/parts/TopBarPart.h"

namespace velkora::scenes {

using engine::GameObject;

namespace {

// The purchase sheet: the pack's coins and price, confirm and cancel.
void StoreSheet(UiBuilder& ui, StoreDialog& sheet) {
  // The dialog is a separate object from the StoreDialog component, which reaches it through the
  // pointers set below.
  GameObject& dialog = ui.Dialog({.name = "panel_store", .panel_size = {560, 500}});
  GameObject& card = UiBuilder::DialogPanel(dialog);
  ui.Label({.name = "store_title",
            .parent = &card,
            .pos = {0, 180},
            .size = {480, 64},
            .text = ui.Shaped(u"خرید سکه"),
            .font_size = 36,
            .color = palette::kTealDeep,
            .font = engine::Font::Bold});
  ui.Image({.name = "store_coin",
            .parent = &card,
            .pos = {90, 70},
            .size = {72, 72},
            .sprite = "icon_coin"});
  // Coins and price are created without text, because they depend on the pack chosen; the sheet
  // keeps the labels to fill them in.
  sheet.txt_coins = ui.Label({.name = "txt_coins",
                              .parent = &card,
                              .pos = {-30, 72},
                              .size = {180, 80},
                              .font_size = 48,
                              .color = palette::kTealDeep,
                              .font = engine::Font::LatinBold})
                        .GetComponent<engine::Label>();
  sheet.txt_price = ui.Label({.name = "txt_price",
                              .parent = &card,
                              .pos = {0, -30},
                              .size = {480, 60},
                              .font_size = 32})
                        .GetComponent<engine::Label>();
  StoreDialog* s = &sheet;
  // Right to left: buy first.
  ui.TextButton({.name = "store_confirm",
                 .parent = &card,
                 .pos = {120, -160},
                 .size = {220, 90},
                 .text = ui.Shaped(u"خرید"),
                 .on_click = [s] { s->Confirm(); },
                 .font_size = 36});
  ui.TextButton({.name = "store_cancel",
                 .parent = &card,
                 .pos = {-120, -160},
                 .size = {220, 90},
                 .text = ui.Shaped(u"انصراف"),
                 .on_click = [s] { s->Cancel(); },
                 .font_size = 36});
  // Hands over the panel itself, so the component can open and close the sheet.
  sheet.panel_store = &dialog;
}

}  // namespace

InAppStore& ShopPanelPart::Build(UiBuilder& ui, const TopBarPart& top, AudioManager& audio,
                                 const std::vector<content::Product>& products) {
  // Dereferenced at once, so the top bar must already have its shop.
  ShopCoin& shop = *top.shop;
  // The purchases live on an object of their own: the panel is created inactive, and the
  // owned-purchase check must run when the scene loads.
  GameObject& store_object = ui.Object("Store", nullptr);
  auto& store = store_object.AddComponent<InAppStore>();
  // The store gets the same list the price labels below are read from, so both go by the same
  // indexes.
  store.products = products;
  store._audio = &audio;
  store._shop = &shop;
  store._wallet = top.wallet;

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
  InAppStore* st = &store;
  // Rows start at y 186 and go down by 96: pack 0 at 186, pack 1 at 90, pack 2 at -6. Buttons are
  // 88 high, so 8 stays free between them.
  for (size_t i = 0; i < InAppStore::kPackCoins.size(); ++i) {
    // Captured by value, so each button keeps its own pack number after the loop has moved on.
    const int index = static_cast<int>(i);
    GameObject& pack = ui.Button({.name = "btn_pack" + std::to_string(i),
                                  .parent = &card,
                                  .pos = {0, 186 - 96 * static_cast<float>(i)},
                                  .size = {500, 88},
                                  .sprite = "btn_wide",
                                  .on_click = [st, index] { st->purchaseProduct(index); }});
    // Right to left: the coin, the coins, the price.
    ui.Image({.name = "pack_coin",
              .parent = &pack,
              .pos = {200, 0},
              .size = {50, 50},
              .sprite = "icon_coin"});
    ui.Label({.name = "pack_coins",
              .parent = &pack,
              .pos = {115, 3},
              .size = {120, 60},
              .text = std::to_string(InAppStore::kPackCoins[i]),
              .font_size = 32,
              .color = palette::kTealDeep,
              .font = engine::Font::LatinBold});
    // The product list may be shorter than the pack list. With two products, packs 0 and 1 show
    // their prices and the later ones an empty label, and nothing is read past the end.
    const std::string price = i < products.size() ? products[i].price : "";
    ui.Label({.name = "pack_price",
              .parent = &pack,
              .pos = {-95, 3},
              .size = {280, 60},
              .text = ui.Shaped(text::ToUtf16(price)),
              .font_size = 28,
              .color = palette::kTealDeep});
  }
  ShopCoin* s = &shop;
  // Closing calls the shop instead of hiding the panel here, so ShopCoin stays in charge of the
  // panel's state.
  ui.Button({.name = "shop_close",
             .parent = &card,
             .pos = {0, -290},
             .sprite = "btn_small",
             .icon = "icon_close",
             .on_click = [s] { s->CoinShop(); }});
  shop.panel_shop_coin = &panel;
  shop.anim_shop_coin = panel.GetComponent<engine::Animator>();

  // Placed on the store's object rather than on the sheet's dialog, so it does not depend on
  // whether the dialog is shown.
  auto& sheet = store_object.AddComponent<StoreDialog>();
  sheet._store = &store;
  // Built after the shop panel so that the sheet lies above it, since a purchase starts from a
  // pack button on that panel.
  StoreSheet(ui, sheet);
  return store;
}

}  // namespace velkora::scenes
