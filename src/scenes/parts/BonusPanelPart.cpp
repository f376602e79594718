/*
 * Builds the bonus-word dialog and wires it to its two owners. The game controller receives the
 * panel, its animator and the list component; the list component receives the bar, labels and gift
 * button it works with. Taps go back the same way: the gift button calls the list component, the
 * close button the controller.
 */
#include "scenes/parts/BonusPanelPart.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "engine/Scrollbar.h"
#include "puzzle/CreatePlassAnswer.h"
#include "puzzle/GameManager.h"
#include "scenes/ListGrid.h"
#include "scenes/Palette.h"
#include "scenes/PuzzleTemplates.h"
#include "scenes/UiBuilder.h"

namespace velkora::scenes {

using engine::GameObject;

CreatePlassAnswer& BonusPanelPart::Build(UiBuilder& ui, const Def& def) {
  GameManager* m = def.manager;
  GameObject& panel =
      ui.Dialog({.name = "panel_plass", .panel_pos = {0, 40}, .panel_size = {600, 900}});
  GameObject& card = UiBuilder::DialogPanel(panel);
  // The controller is written to without a check, so def.manager must be set before Build is
  // called.
  m->panel_plass = &panel;
  m->anim_panel_plass = panel.GetComponent<engine::Animator>();
  ui.Label({.name = "plass_title",
            .parent = &card,
            .pos = {0, 380},
            .size = {520, 70},
            .text = ui.Shaped(u"کلمه‌های اضافه"),
            .font_size = 36,
            .color = palette::kTealDeep,
            .font = engine::Font::Bold});
  GameObject& viewport = ui.Object("plass_list", &card, {0, 95}, {520, 470});
  // Height 0 because there are no entries yet. The y of 235 is half the viewport's 470, which puts
  // the list's top edge at the viewport's top.
  GameObject& list = ui.Image({.name = "plass_entries",
                               .parent = &viewport,
                               .pos = {0, 235},
                               .size = {400, 0},
                               .color = engine::Color{1, 1, 1, 0}});
  // With the pivot on the top edge, a change of height moves only the bottom edge, so the list
  // grows downward.
  list.transform().set_pivot({0.5f, 1});
  list.AddComponent<ListGrid>();
  auto& scroll = viewport.AddComponent<engine::ScrollView>();
  scroll.content = &list;
  scroll.scrollbar = &viewport.AddComponent<engine::Scrollbar>();
  auto& plass = list.AddComponent<CreatePlassAnswer>();
  plass.prifab = PuzzleTemplates::BonusEntry();
  plass._manager = m;
  plass._audio = def.audio;
  plass._wallet = def.wallet;
  plass.target = def.coin_target;
  m->_plass = &plass;
  plass.img_gift_plass =
      &ui.Bar({.name = "plass_bar", .fill = "img_gift_plass", .parent = &card, .pos = {40, -200}});
  plass.txt_gift_plass = ui.Label({.name = "txt_gift_plass",
                                   .parent = &card,
                                   .pos = {40, -245},
                                   .size = {360, 44},
                                   .color = palette::kTealDeep,
                                   .font = engine::Font::LatinBold})
                             .GetComponent<engine::Label>();
  // The click handler keeps this address after Build returns, so the component must live as long
  // as the button.
  CreatePlassAnswer* p = &plass;
  GameObject& gift = ui.Button({.name = "btn_gift_plass",
                                .parent = &card,
                                .pos = {-210, -210},
                                .size = {96, 96},
                                .icon = "icon_gift",
                                .on_click = [p] { p->BtnGiftPlass(); }});
  plass.btn_gift_plass = &UiBuilder::GiftInvitation(gift);
  // Shares the gift button's position and is made after it, so the label lies over the gift.
  plass.txt_gift_item = ui.Label({.name = "txt_gift_item",
                                  .parent = &card,
                                  .pos = {-210, -210},
                                  .size = {120, 60},
                                  .font_size = 44,
                                  .color = palette::kSaffron,
                                  .font = engine::Font::LatinBold})
                            .GetComponent<engine::Label>();
  // Closing goes through the controller rather than hiding the panel here, so the controller takes
  // part in it.
  ui.Button({.name = "plass_close",
             .parent = &card,
             .pos = {0, -360},
             .sprite = "btn_small",
             .icon = "icon_close",
             .on_click = [m] { m->AnswerPlass(); }});
  return plass;
}

}  // namespace velkora::scenes
