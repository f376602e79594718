/*
 * Builds the objects around rewarded videos and links them by plain pointers. The puzzle screen
 * gets a video source and one button; the menu gets the source, an automatic ad, a video button
 * and a daily gift, and in a second step the panels for the daily gift and the update gift. That
 * second step needs the result of the first, since it reads the gift and the video source from it.
 * The menu's askers and the video source point at each other, so calls can go both ways. The ad
 * screen is built apart and shares no pointers with the rest.
 */
#include "scenes/parts/RewardedVideoPart.h"

#include <array>
#include <string>

#include "content/Settings.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "menus/AudioManager.h"
#include "promo/AdScreen.h"
#include "promo/BannerTapsell.h"
#include "promo/GiftTime.h"
#include "promo/MoviTapsell.h"
#include "promo/MoviTime.h"
#include "promo/UpdateGift.h"
#include "puzzle/GameManager.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"
#include "scenes/parts/TopBarPart.h"

namespace velkora::scenes {

using engine::GameObject;
using engine::Vec2;

namespace {

// Sets how many boxes are made, but not where they go: the spacing in BuildMenuPanels is laid out
// for three.
constexpr int kBoxes = 3;

engine::Label* LabelOf(GameObject& o) {
  return o.GetComponent<engine::Label>();
}

// Makes the scene's video source, for the puzzle screen and the menu alike. def.top must be set,
// since it is read without a check.
MoviTapsell& Videos(UiBuilder& ui, const RewardedVideoPart::Def& def) {
  GameObject& object = ui.Object("Movi", nullptr);
  auto& movi = object.AddComponent<MoviTapsell>();
  movi._shop = def.top->shop;
  movi._wallet = def.top->wallet;
  // Settings may be null; the key and the zone then keep the values the component was created
  // with.
  if (def.settings) {
    movi.TAPSELL_KEY = def.settings->tapsell_key;
    movi.zone_Id = def.settings->zone_video;
  }
  return movi;
}

// The time left on a dark pill: hours, minutes and seconds left to right, hidden.
GameObject& CountdownPill(UiBuilder& ui, GameObject& parent, Vec2 pos,
                          std::array<engine::Label*, 3>& labels) {
  GameObject& time = ui.Image(
      {.name = "gm_time", .parent = &parent, .pos = pos, .size = {140, 50}, .sprite = "counter"});
  const char* names[] = {"txt_hour", "txt_min", "txt_sec"};
  // Centres at x -38, 0 and 38. The caller's array is filled in the same order, so index 0 is
  // hours, 1 minutes and 2 seconds.
  for (int k = 0; k < 3; ++k)
    labels[k] = LabelOf(ui.Label({.name = names[k],
                                  .parent = &time,
                                  .pos = {-38.0f + 38.0f * static_cast<float>(k), 1},
                                  .size = {36, 44},
                                  .text = "00",
                                  .font_size = 24,
                                  .color = palette::kGoldLight,
                                  .font = engine::Font::LatinBold}));
  // Halfway between neighbouring numbers: -19 lies between -38 and 0, and 19 between 0 and 38.
  for (float x : {-19.0f, 19.0f})
    ui.Label({.name = "time_colon",
              .parent = &time,
              .pos = {x, 3},
              .size = {10, 44},
              .text = ":",
              .font_size = 22,
              .color = palette::kGoldLight,
              .font = engine::Font::LatinBold});
  // Hides the digits and colons along with the pill, so the owner has a single object to switch
  // on.
  time.SetActive(false);
  return time;
}

// A caption under a round menu button.
void Caption(UiBuilder& ui, Vec2 pos, std::u16string_view text) {
  ui.Label({.name = "caption", .pos = pos, .size = {150, 40}, .text = ui.Shaped(text),
            .font_size = 24});
}

}  // namespace

// Sets only movi in the returned part; the other pointers stay null. Such a part must not go to
// BuildMenuPanels, which dereferences gift.
RewardedVideoPart RewardedVideoPart::BuildPuzzle(UiBuilder& ui, const Def& def,
                                                 GameManager& manager, Vec2 pos) {
  RewardedVideoPart part;
  part.movi = &Videos(ui, def);
  // The controller needs the video source, because the button below calls the controller and not
  // the source itself.
  manager._movi = part.movi;
  GameManager* m = &manager;
  AudioManager* sound = def.audio;
  // The click tells the player the tap was taken; the video takes a moment to come.
  GameObject& button = ui.Button({.name = "btn_movi",
                                  .pos = pos,
                                  .icon = "icon_video",
                                  .on_click = [m, sound] {
                                    // Audio is optional here: without it the tap still reaches
                                    // MoviTap, only silently.
                                    if (sound) sound->PlayAudio();
                                    m->MoviTap();
                                  }});
  // What a video pays, on a badge at the button's lower corner.
  GameObject& badge = ui.Image({.name = "btn_movi_coins",
                                .parent = &button,
                                .pos = {30, -30},
                                .size = {40, 40},
                                .sprite = "badge"});
  // Takes its text from the same constant as the menu's flying label, so the two amounts cannot
  // drift apart.
  ui.Label({.name = "btn_movi_coins_text",
            .parent = &badge,
            .pos = {0, 1},
            .size = {40, 40},
            .text = std::to_string(MoviTapsell::kVideoCoins),
            .font_size = 18,
            .color = palette::kTealNight,
            .font = engine::Font::LatinBold});
  return part;
}

// Returns movi, banner, video_button and gift filled in, while update stays null until
// BuildMenuPanels. The gift is only partly wired at this point: its boxes, offer, close button and
// panel come from that second step, so both must run before the gift is used.
RewardedVideoPart RewardedVideoPart::BuildMenuButtons(UiBuilder& ui, const Def& def, Vec2 video_pos,
                                                      Vec2 gift_pos) {
  RewardedVideoPart part;
  MoviTapsell& movi = Videos(ui, def);
  part.movi = &movi;
  auto& banner = ui.Object("Banner", nullptr).AddComponent<BannerTapsell>();
  // The automatic ad shares the key with the rewarded videos but has a zone of its own, so the two
  // can be told apart.
  if (def.settings) {
    banner.TAPSELL_KEY = def.settings->tapsell_key;
    banner.Baner_Id = def.settings->zone_auto;
  }
  part.banner = &banner;

  // The video button: the videos left on a badge, the countdown under it once they are
  // used up, and the 25 coins that fly from it.
  GameObject& video = ui.Button({.name = "btn_movi", .pos = video_pos, .icon = "icon_video"});
  auto& timer = video.AddComponent<MoviTime>();
  // Set after the button is made, because MoviTime is added to the button's own object and cannot
  // exist before it. The capture refers to the component and not to a local variable, so it still
  // holds once this function has returned.
  video.GetComponent<engine::Button>()->set_on_click([&timer] { timer.MoviClick(); });
  GameObject& badge = ui.Image(
      {.name = "count_badge", .parent = &video, .pos = {34, 34}, .size = {40, 40}, .sprite = "badge"});
  timer.txt_count = LabelOf(ui.Label({.name = "txt_count",
                                      .parent = &badge,
                                      .pos = {0, 1},
                                      .size = {40, 40},
                                      .font_size = 20,
                                      .color = palette::kTealNight,
                                      .font = engine::Font::LatinBold}));
  std::array<engine::Label*, 3> video_time{};
  // The array only carries the labels out of CountdownPill; the component keeps the label
  // pointers, not the array, which ends with this function.
  timer.gm_time = &CountdownPill(ui, video, {0, 0}, video_time);
  timer.txt_hour = video_time[0];
  timer.txt_min = video_time[1];
  timer.txt_sec = video_time[2];
  GameObject& reward = ui.Label({.name = "txt_coin_movi",
                                 .parent = &video,
                                 .pos = {0, 0},
                                 .size = {100, 50},
                                 .text = std::to_string(MoviTapsell::kVideoCoins),
                                 .font_size = 40,
                                 .color = palette::kGoldDeep,
                                 .font = engine::Font::LatinBold});
  timer.txt_coin = LabelOf(reward);
  // Switches off just the label and leaves its object active, so turning the label back on is
  // enough to show it.
  timer.txt_coin->set_enabled(false);
  timer._movi = &movi;
  timer._audio = def.audio;
  timer._shop = def.top->shop;
  // The component also holds its own button, beside the handler set above, so it can act on the
  // button it sits on.
  timer.btn = video.GetComponent<engine::Button>();
  timer.target = def.top->coin_target;
  Caption(ui, {video_pos.x, video_pos.y - 70}, u"ویدیو و سکه");
  // Closes the loop: the button asks the video source through _movi, and the source reaches the
  // button through this pointer.
  movi._movi = &timer;
  part.video_button = &timer;

  // The gift button, breathing while the day's gift waits.
  GameObject& gift_button = ui.Button({.name = "btn_gift", .pos = gift_pos, .icon = "icon_gift"});
  auto& gift = gift_button.AddComponent<GiftTime>();
  // Follows the same order as the video button: the button first, then the component on it, then
  // the click that needs both.
  gift_button.GetComponent<engine::Button>()->set_on_click([&gift] { gift.GiftClick(); });
  std::array<engine::Label*, 3> gift_time{};
  // A second pill with its own labels, so the gift's countdown and the video's run apart from each
  // other.
  gift.gm_time = &CountdownPill(ui, gift_button, {0, 0}, gift_time);
  gift.txt_hour = gift_time[0];
  gift.txt_min = gift_time[1];
  gift.txt_sec = gift_time[2];
  gift._audio = def.audio;
  gift._movi = &movi;
  gift.btn = gift_button.GetComponent<engine::Button>();
  gift.target = def.top->coin_target;
  Caption(ui, {gift_pos.x, gift_pos.y - 70}, u"هدیهٔ روزانه");
  // The source needs to know the gift too, since the gift can ask it for a video to double the
  // coins.
  movi._gift = &gift;
  part.gift = &gift;
  return part;
}

// Finishes what BuildMenuButtons began. part.gift and part.movi must both be set, as they are read
// without a check; part.update is filled in at the end.
void RewardedVideoPart::BuildMenuPanels(UiBuilder& ui, const Def& def, RewardedVideoPart& part) {
  GiftTime& gift = *part.gift;
  MoviTapsell& movi = *part.movi;

  // The gift panel: pick one of the boxes, then take its coins or double them.
  GameObject& panel = ui.Dialog({.name = "panel_gift", .panel_size = {600, 760}});
  GameObject& card = UiBuilder::DialogPanel(panel);
  GameObject& ribbon = ui.Image(
      {.name = "gift_ribbon", .parent = &card, .pos = {0, 320}, .size = {440, 96}, .sprite = "ribbon"});
  ui.Label({.name = "gift_title",
            .parent = &ribbon,
            .pos = {0, 4},
            .size = {400, 80},
            .text = ui.Shaped(u"هدیهٔ روزانه"),
            .font_size = 40,
            .color = palette::kCream,
            .font = engine::Font::Bold});
  // The whole label object is handed over, not its Label component, so the gift can show or hide
  // the prompt as one piece.
  gift.gm_sandogh = &ui.Label({.name = "gm_sandogh",
                               .parent = &card,
                               .pos = {0, 200},
                               .size = {520, 60},
                               .text = ui.Shaped(u"یکی از جعبه‌ها را باز کنید"),
                               .font_size = 32});
  GiftTime* g = &gift;
  // Box centres fall at x -180, 0 and 180. Each box is 150 wide, which leaves a gap of 30 between
  // neighbours.
  for (int k = 0; k < kBoxes; ++k) {
    GameObject& box = ui.Button({.name = "gift_box" + std::to_string(k),
                                 .parent = &card,
                                 .pos = {-180.0f + 180.0f * static_cast<float>(k), 30},
                                 .size = {150, 150},
                                 .sprite = "gift_box",
                                 .on_click = [g, k] { g->GiftBox(k); }});
    // Child 0: the amount, shown once the box opens.
    ui.Label({.name = "gift_amount",
              .parent = &box,
              .pos = {0, 10},
              .size = {140, 60},
              .font_size = 46,
              .color = palette::kGoldDeep,
              .font = engine::Font::LatinBold});
    UiBuilder::Animator(box, {UiBuilder::GiftBox()});
    // Pushed in the order of k, so the number a box passes to GiftBox is also its index in this
    // list.
    gift.gm_gift.push_back(&box);
  }
  // Kept as a sprite name, so the gift can swap the picture of whichever box is opened.
  gift.sprite_open = "gift_box_open";
  GameObject& offer = ui.TextButton({.name = "gm_movi",
                                     .parent = &card,
                                     .pos = {0, -150},
                                     .size = {440, 100},
                                     .text = ui.Shaped(u"دو برابر با ویدیو"),
                                     .on_click = [g] { g->MoviClick(); },
                                     .font_size = 36});
  ui.Image({.name = "gm_movi_icon",
            .parent = &offer,
            .pos = {-175, 0},
            .size = {56, 56},
            .sprite = "icon_video"});
  // The offer and the close button both start hidden, so the boxes are the only buttons on the
  // card at first. The gift holds pointers to both and can bring them back.
  offer.SetActive(false);
  gift.gm_movi = &offer;
  GameObject& close = ui.Button({.name = "gift_close",
                                 .parent = &card,
                                 .pos = {0, -290},
                                 .sprite = "btn_small",
                                 .icon = "icon_close",
                                 .on_click = [g] { g->CloseGift(); }});
  // While this is hidden the card has no close button, so a box comes before leaving.
  close.SetActive(false);
  gift.gm_close = &close;
  gift.panel_gift = &panel;
  // Relies on ui.Dialog having put an Animator on the panel object itself, not on its card.
  gift.anim_gift = panel.GetComponent<engine::Animator>();

  // The update gift: thanks for coming back, with 100 coins to take or double.
  GameObject& update_panel = ui.Dialog({.name = "panel_update", .panel_size = {600, 700}});
  GameObject& update_card = UiBuilder::DialogPanel(update_panel);
  GameObject& update_ribbon = ui.Image({.name = "update_ribbon",
                                        .parent = &update_card,
                                        .pos = {0, 290},
                                        .size = {440, 96},
                                        .sprite = "ribbon"});
  ui.Label({.name = "update_title",
            .parent = &update_ribbon,
            .pos = {0, 4},
            .size = {400, 80},
            .text = ui.Shaped(u"هدیهٔ نسخهٔ تازه"),
            .font_size = 40,
            .color = palette::kCream,
            .font = engine::Font::Bold});
  ui.Label({.name = "update_text",
            .parent = &update_card,
            .pos = {0, 170},
            .size = {520, 110},
            .text = ui.Shaped(u"ممنون که با ما ماندید!\nاین سکه‌ها هدیهٔ شماست."),
            .font_size = 30});
  ui.Image({.name = "update_coin",
            .parent = &update_card,
            .pos = {-90, 30},
            .size = {96, 96},
            .sprite = "icon_coin"});
  GameObject& amount = ui.Label({.name = "txt_update",
                                 .parent = &update_card,
                                 .pos = {50, 30},
                                 .size = {200, 90},
                                 .font_size = 70,
                                 .color = palette::kGoldDeep,
                                 .font = engine::Font::LatinBold});
  // On an object of its own: the panel starts hidden, and the gift decides at start.
  auto& up = ui.Object("UpdateGift", nullptr).AddComponent<UpdateGift>();
  // The two buttons below keep this pointer, so the component has to exist before they are made.
  UpdateGift* u = &up;
  GameObject& double_up = ui.TextButton({.name = "update_movi",
                                         .parent = &update_card,
                                         .pos = {0, -120},
                                         .size = {440, 100},
                                         .text = ui.Shaped(u"دو برابر با ویدیو"),
                                         .on_click = [u] { u->MoviClick(); },
                                         .font_size = 36});
  // A child of the button, so it moves and hides with it. At x -175 the 56-wide icon spans -203 to
  // -147, inside the button's left edge at -220.
  ui.Image({.name = "update_movi_icon",
            .parent = &double_up,
            .pos = {-175, 0},
            .size = {56, 56},
            .sprite = "icon_video"});
  ui.Button({.name = "update_close",
             .parent = &update_card,
             .pos = {0, -260},
             .sprite = "btn_small",
             .icon = "icon_close",
             .on_click = [u] { u->CloseGift(); }});
  up._audio = def.audio;
  up._shop = def.top->shop;
  up._movi = &movi;
  // The amount label was made without text; UpdateGift gets the pointer so it can write the number
  // in.
  up.txt_update = LabelOf(amount);
  up.anim_gift = update_panel.GetComponent<engine::Animator>();
  up.target = def.top->coin_target;
  // Until this line runs, the video source has no link to the update gift, so the panels should be
  // built before any video is asked for.
  movi._up = &up;
  part.update = &up;
}

// Builds the screen as an inactive panel under an active object. The component sits on the outer
// object, so hiding the panel does not switch off the code that has to show it again.
void RewardedVideoPart::BuildAdScreen(UiBuilder& ui, AudioManager* audio) {
  GameObject& object = ui.Object("AdScreen", nullptr);
  auto& screen = object.AddComponent<AdScreen>();
  const Vec2 canvas{engine::kCanvasWidth, engine::kCanvasHeight};
  GameObject& panel = ui.Image({.name = "panel_ad",
                                .parent = &object,
                                .size = canvas,
                                .color = palette::kTealNight});
  // The panel covers the whole canvas, so while it is shown taps do not reach the buttons beneath
  // it.
  panel.GetComponent<engine::Image>()->set_blocks_taps(true);
  ui.Image({.name = "ad_play", .parent = &panel, .pos = {0, 120}, .size = {220, 220},
            .sprite = "icon_video"});
  ui.Label({.name = "ad_caption",
            .parent = &panel,
            .pos = {0, -60},
            .size = {600, 70},
            .text = ui.Shaped(u"آگهی نمونه"),
            .font_size = 44,
            .color = palette::kCream,
            .font = engine::Font::Bold});
  // The countdown and the closing message share the position {0, -170}, so only one of them should
  // be visible at a time.
  screen.txt_time = LabelOf(ui.Label({.name = "txt_time",
                                      .parent = &panel,
                                      .pos = {0, -170},
                                      .size = {200, 110},
                                      .font_size = 90,
                                      .color = palette::kGoldLight,
                                      .font = engine::Font::LatinBold}));
  GameObject& done = ui.Label({.name = "gm_done",
                               .parent = &panel,
                               .pos = {0, -170},
                               .size = {600, 70},
                               .text = ui.Shaped(u"جایزه‌تان را گرفتید"),
                               .font_size = 40,
                               .color = palette::kGoldLight,
                               .font = engine::Font::Bold});
  // Starts hidden to leave that spot to the countdown.
  done.SetActive(false);
  AdScreen* s = &screen;
  ui.Button({.name = "ad_close",
             .parent = &panel,
             .pos = {290, 570},
             .sprite = "btn_small",
             .icon = "icon_close",
             .on_click = [s] { s->CloseAd(); }});
  // Hides the panel with everything on it in one step; gm_done has its own switch and stays off
  // even when the panel is shown.
  panel.SetActive(false);
  screen._audio = audio;
  screen.panel_ad = &panel;
  screen.gm_done = &done;
}

}  // namespace velkora::scenes
