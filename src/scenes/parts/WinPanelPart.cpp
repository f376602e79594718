#include "scenes/parts/WinPanelPart.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "puzzle/WinChalesh.h"
#include "puzzle/WinLevel.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"
#include "menus/AudioManager.h"
#include "promo/ShareScreenshot.h"

namespace velkora::scenes {

using engine::GameObject;

namespace {

engine::Label* LabelOf(GameObject& o) {
  return o.GetComponent<engine::Label>();
}

}  // namespace

WinPanelPart::Frame WinPanelPart::BuildFrame(UiBuilder& ui, bool chalesh) {
  GameObject& panel = ui.Dialog({.name = "panel_win_level", .panel_size = {600, 820}});
  GameObject& card = UiBuilder::DialogPanel(panel);
  GameObject& ribbon = ui.Image({.name = "win_ribbon",
                                 .parent = &card,
                                 .pos = {0, 350},
                                 .size = {440, 96},
                                 .sprite = "ribbon"});
  ui.Label({.name = "win_title",
            .parent = &ribbon,
            .pos = {0, 4},
            .size = {400, 80},
            .text = ui.Shaped(chalesh ? u"چالش را بردید!" : u"آفرین!"),
            .font_size = 40,
            .color = palette::kCream,
            .font = engine::Font::Bold});
  ui.Label({.name = "win_caption",
            .parent = &card,
            .pos = {0, 245},
            .size = {400, 50},
            .text = ui.Shaped(chalesh ? u"چالش" : u"مرحله"),
            .font_size = 30});
  engine::Label* number = LabelOf(ui.Label({.name = "txt_level",
                                            .parent = &card,
                                            .pos = {0, 170},
                                            .size = {400, 100},
                                            .font_size = 84,
                                            .color = palette::kTealDeep,
                                            .font = engine::Font::LatinBold}));
  return {&panel, &card, number};
}

void WinPanelPart::BuildLevel(UiBuilder& ui, WinLevel& w, InstantiateItem& tiles, const Def& def) {
  const Frame f = BuildFrame(ui, false);
  GameObject& card = *f.card;
  w._manager = def.manager;
  w._audio = def.audio;
  w._wallet = def.wallet;
  w._item = &tiles;
  w.panel_win_level = f.panel;
  w.anim_win_level = f.panel->GetComponent<engine::Animator>();
  w.txt_level = f.number;
  w.target = def.coin_target;
  ui.Label({.name = "gift_caption",
            .parent = &card,
            .pos = {0, 70},
            .size = {520, 50},
            .text = ui.Shaped(u"جایزهٔ هر ده مرحله")});
  w.img_gift_level =
      &ui.Bar({.name = "level_bar", .fill = "img_gift_level", .parent = &card, .pos = {0, 15}});
  w.txt_gift_level = LabelOf(ui.Label({.name = "txt_gift_level",
                                       .parent = &card,
                                       .pos = {0, -30},
                                       .size = {360, 44},
                                       .color = palette::kTealDeep,
                                       .font = engine::Font::LatinBold}));
  WinLevel* wp = &w;
  GameObject& gift = ui.Button({.name = "btn_gift_level",
                                .parent = &card,
                                .pos = {80, -130},
                                .size = {100, 100},
                                .icon = "icon_gift",
                                .on_click = [wp] { wp->BtnGiftLevel(); }});
  w.btn_gift_level = &UiBuilder::GiftInvitation(gift);
  w.txt_coin_gift = LabelOf(ui.Label({.name = "txt_coin_gift",
                                      .parent = &card,
                                      .pos = {-40, -130},
                                      .size = {110, 60},
                                      .font_size = 44,
                                      .color = palette::kBronzeDeep,
                                      .font = engine::Font::LatinBold}));
  ui.Image({.name = "gift_coin",
            .parent = &card,
            .pos = {-120, -130},
            .size = {52, 52},
            .sprite = "icon_coin"});
  w.txt_gift_item = LabelOf(ui.Label({.name = "txt_gift_item",
                                      .parent = &card,
                                      .pos = {80, -130},
                                      .size = {120, 60},
                                      .font_size = 44,
                                      .color = palette::kBronzeDeep,
                                      .font = engine::Font::LatinBold}));
  GameObject& next = ui.TextButton({.name = "btn_next",
                                    .parent = &card,
                                    .pos = {30, -290},
                                    .text = ui.Shaped(u"مرحله بعد"),
                                    .on_click = [wp] { wp->NextLevel(); },
                                    .font_size = 38});
  ui.Image({.name = "btn_next_icon",
            .parent = &next,
            .pos = {-108, 0},
            .size = {48, 48},
            .sprite = "icon_next"});
  next.child(0)->transform().set_local_position({24, 4});  // clear of the arrow
  w.txt_next = next.child(0)->GetComponent<engine::Label>();
  ui.Button({.name = "win_home",
             .parent = &card,
             .pos = {-210, -290},
             .icon = "icon_home",
             .on_click = def.home});
  if (ShareScreenshot* share = def.share) {
    AudioManager* audio = def.audio;
    ui.Button({.name = "win_share",
               .parent = &card,
               .pos = {232, -290},
               .icon = "icon_share",
               .on_click = [share, audio] {
                 if (audio) audio->PlayAudio();
                 share->shareGame();
               }});
  }
}

void WinPanelPart::BuildChalesh(UiBuilder& ui, WinChalesh& w, const Def& def) {
  const Frame f = BuildFrame(ui, true);
  GameObject& card = *f.card;
  w._manager = def.manager;
  w._audio = def.audio;
  w._wallet = def.wallet;
  w.panel_win_level = f.panel;
  w.anim_win_level = f.panel->GetComponent<engine::Animator>();
  w.txt_level = f.number;
  w.target = def.coin_target;
  // The amount flies to the counter a second after the win; the caption stays.
  ui.Label({.name = "gift_caption",
            .parent = &card,
            .pos = {0, 70},
            .size = {520, 50},
            .text = ui.Shaped(u"جایزهٔ چالش")});
  ui.Image({.name = "gift_coin",
            .parent = &card,
            .pos = {-90, -20},
            .size = {64, 64},
            .sprite = "icon_coin"});
  w.txt_gift_item = LabelOf(ui.Label({.name = "txt_gift_item",
                                      .parent = &card,
                                      .pos = {10, -20},
                                      .size = {140, 80},
                                      .font_size = 60,
                                      .color = palette::kBronzeDeep,
                                      .font = engine::Font::LatinBold}));
  ui.TextButton({.name = "win_home",
                 .parent = &card,
                 .pos = {0, -290},
                 .size = {320, 100},
                 .text = ui.Shaped(u"بازگشت به خانه"),
                 .on_click = def.home,
                 .font_size = 36});
}

}  // namespace velkora::scenes
