/*
 * Assembles the main menu out of UiBuilder widgets and wires them to the components that run it.
 * Manager, ShareScreenshot and the two banner components sit on one "Menu" object. The helpers
 * create widgets, hand their pointers to these components and give buttons handlers that call back
 * into them. Build order matters twice over: later parts need objects made by earlier ones, such
 * as the shop of the top bar, and widgets built later lie above those built before.
 */
#include "scenes/MenuScene.h"

#include <functional>
#include <string>

#include "content/Content.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "menus/AudioManager.h"
#include "menus/Manager.h"
#include "promo/BannerDoro.h"
#include "promo/BannerTabligh.h"
#include "promo/ShareScreenshot.h"
#include "rewards/ChaleshTime.h"
#include "scenes/ChallengeButton.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"
#include "scenes/parts/AlarmPart.h"
#include "scenes/parts/RewardedVideoPart.h"
#include "scenes/parts/SettingsBarPart.h"
#include "scenes/parts/ShopPanelPart.h"
#include "scenes/parts/TopBarPart.h"

namespace velkora::scenes {

using engine::GameObject;
using engine::Vec2;

namespace {

// Top to bottom (canvas units, origin at the centre, y up).
constexpr float kTopBarY = 580;
constexpr float kTitleY = 420;
constexpr float kNextLevelY = 150;
// Play is 112 high, so it spans -46 to 66; the map button, 100 high at -120, ends at -70, which
// leaves 24 units between them.
constexpr float kPlayY = 10;
constexpr float kMapY = -120;
constexpr float kChaleshY = -250;  // its lock's reason hangs 76 below
constexpr float kLinksY = -430;
constexpr float kUpdateY = -585;
constexpr float kIcon = 88;
constexpr float kBannerY = 370;  // over the title, clear of the next level and Play
// The video button (right) and the gift button (left), beside the next level.
constexpr float kSideX = 280;
constexpr float kSideY = 190;

// The lines are broken by hand for the 520-wide label in AboutPanel, and the adjacent literals
// join into one string. The numbers are plain text: 170 seasons of ten levels make the 1700, so a
// change in the level count has to be repeated here.
constexpr char16_t kAboutText[] =
    u"ولکورا یک بازی کلمه‌ای فارسی است.\n"
    u"در هر مرحله یک سرنخ می‌بینید و\n"
    u"با کنار هم گذاشتن تکه‌های حروف،\n"
    u"کلمه‌های آن را پیدا می‌کنید.\n"
    u"1700 مرحله در 170 فصل،\n"
    u"هر روز یک چالش تازه\n"
    u"و سکه برای کلمه‌های اضافه.";

// The game's name and, under it, the next level to play.
void Title(UiBuilder& ui, Manager& manager) {
  // Persian texts in this file pass through ui.Shaped before they reach a widget; a new one should
  // do the same.
  ui.Label({.name = "title",
            .pos = {0, kTitleY},
            .size = {600, 180},
            .text = ui.Shaped(u"ولکورا"),
            .font_size = 124,
            .color = palette::kTeal,
            .font = engine::Font::Bold});
  ui.Label({.name = "subtitle",
            .pos = {0, kTitleY - 115},
            .size = {600, 56},
            .text = ui.Shaped(u"بازی کلمه‌های فارسی"),
            .font_size = 34});
  // An empty parent for the caption and the number, so that Manager can show or hide the pair
  // through one pointer. Their positions are relative to it: the caption at 80 ends up at 150 + 80
  // = 230.
  GameObject& next = ui.Object("gm_next", nullptr, {0, kNextLevelY});
  ui.Label({.name = "level_caption",
            .parent = &next,
            .pos = {0, 80},
            .size = {400, 50},
            .text = ui.Shaped(u"مرحلهٔ بعد"),
            .font_size = 32});
  manager.gm_next = &next;
  // Created without text; Manager keeps the Label component itself, not its object, so it can
  // write the level into it.
  manager.txt_level = ui.Label({.name = "txt_level",
                                .parent = &next,
                                .size = {400, 110},
                                .font_size = 96,
                                .color = palette::kTeal,
                                .font = engine::Font::LatinBold})
                          .GetComponent<engine::Label>();
}

// Play and the level map.
void PlayButtons(UiBuilder& ui, Manager& manager) {
  // The click handlers run long after this function has returned and hold this raw pointer by
  // value, so the Manager has to live as long as the buttons.
  Manager* m = &manager;
  // Once every level is solved, in place of the next level: what is left to play.
  GameObject& finished = ui.Label({.name = "gm_finished",
                                   .pos = {0, kNextLevelY + 30},
                                   .size = {600, 150},
                                   .text = ui.Shaped(u"همهٔ مراحل را حل کرده‌اید!\nهر روز یک چالش تازه منتظر شماست"),
                                   .font_size = 36,
                                   .color = palette::kTeal,
                                   .font = engine::Font::Bold});
  // Starts hidden because it shares its place with gm_next: this text covers y 105 to 255 and the
  // level number 95 to 205, so the two would overlap if both were active.
  finished.SetActive(false);
  manager.gm_finished = &finished;
  GameObject& play = ui.TextButton({.name = "btn_play",
                                    .pos = {0, kPlayY},
                                    .size = {380, 112},
                                    .text = ui.Shaped(u"بازی"),
                                    .on_click = [m] { m->PlayGame(); },
                                    .font_size = 50});
  ui.Image({.name = "btn_play_icon",
            .parent = &play,
            .pos = {-135, 0},
            .size = {60, 60},
            .sprite = "icon_play"});
  GameObject& map = ui.TextButton({.name = "btn_map",
                                   .pos = {0, kMapY},
                                   .size = {380, 100},
                                   .text = ui.Shaped(u"نقشهٔ مراحل"),
                                   .on_click = [m] { m->LevelGame(); }});
  ui.Image({.name = "btn_map_icon",
            .parent = &map,
            .pos = {-145, 0},
            .size = {52, 52},
            .sprite = "icon_map"});
}

// The channel, rating, sharing, About and exit, right to left, each with its caption.
void Links(UiBuilder& ui, Manager& manager, ShareScreenshot& share) {
  // One entry of the links row. The caption is only a view, which is fine for the string literals
  // below but would dangle if given a temporary string.
  struct Link {
    const char* name;
    const char* icon;
    std::u16string_view caption;
    std::function<void()> op;
  };
  Manager* m = &manager;
  ShareScreenshot* s = &share;
  // The order here is the order on screen, starting from the right.
  const Link links[] = {
      {"btn_telegram", "icon_telegram", u"کانال", [m] { m->Telegram(); }},
      {"btn_like", "icon_star", u"امتیاز", [m] { m->LikeBazar(); }},
      {"btn_share", "icon_share", u"معرفی", [m, s] {
         // This handler goes straight to ShareScreenshot and not through Manager, so it plays the
         // click itself. The pointer is read at the time of the tap, and without an AudioManager
         // the sharing still goes ahead.
         if (m->_audio) m->_audio->PlayAudio();
         s->shareGame();
       }},
      {"btn_about", "icon_about", u"درباره", [m] { m->About(); }},
      {"btn_exit", "icon_exit", u"خروج", [m] { m->Exit(); }},
  };
  // The bound is written out by hand and must match the number of entries in links: a larger one
  // reads past the array, a smaller one drops the last links.
  for (int k = 0; k < 5; ++k) {
    const Link& link = links[k];
    // Gives 260, 130, 0, -130 and -260, a row centred on the canvas. The captions are 124 wide, so
    // at this pitch neighbours stay 6 units apart; a sixth link would need a new start and pitch.
    const float x = 260 - 130 * static_cast<float>(k);
    ui.Button({.name = link.name,
               .pos = {x, kLinksY},
               .size = {100, 100},
               .icon = link.icon,
               .on_click = link.op});
    // Object names are derived from the button's, as in "btn_share_caption". The std::string comes
    // first because two C strings cannot be added.
    ui.Label({.name = std::string(link.name) + "_caption",
              .pos = {x, kLinksY - 78},
              .size = {124, 44},
              .text = ui.Shaped(link.caption),
              .font_size = 26});
  }
}

// The update button, shown by the version check.
void UpdateButton(UiBuilder& ui, Manager& manager) {
  Manager* m = &manager;
  // The top edge is at -585 + 50 = -535, just under the link captions, which end at -530; a taller
  // button would run into them.
  GameObject& update = ui.TextButton({.name = "btn_update",
                                      .pos = {0, kUpdateY},
                                      .size = {380, 100},
                                      .text = ui.Shaped(u"نسخهٔ تازه"),
                                      .on_click = [m] { m->UpdateBazar(); },
                                      .font_size = 38});
  ui.Image({.name = "btn_update_icon",
            .parent = &update,
            .pos = {-145, 0},
            .size = {52, 52},
            .sprite = "icon_update"});
  update.SetActive(false);
  manager.btn_update = &update;
}

// The server banner: a card over the title with the cycling picture (a tap opens its
// link) and a close button; hidden until the service switches a banner on.
BannerDoro& ServerBanner(UiBuilder& ui, GameObject& menu, const content::Settings& settings) {
  auto& banner = menu.AddComponent<BannerDoro>(settings.service_base);
  // Each string stands for one banner and each letter for one of its frames. The first gives
  // banner_1_a, banner_1_b and banner_1_c; the third gives only banner_3_a and banner_3_b. Every
  // name needs a sprite to match.
  for (const char* frames : {"abc", "abc", "ab"}) {
    BannerDb db;
    // Taken before the push below, so the first banner gets number 1 and not 0, provided the list
    // starts out empty.
    const int n = static_cast<int>(banner.banner_db.size()) + 1;
    for (const char* f = frames; *f; ++f)
      db.banner.push_back("banner_" + std::to_string(n) + "_" + std::string(1, *f));
    banner.banner_db.push_back(std::move(db));
  }
  BannerDoro* b = &banner;
  GameObject& card = ui.Image({.name = "img_panel_doro",
                               .pos = {0, kBannerY},
                               .size = {600, 260},
                               .sprite = "panel"});
  auto* panel = card.GetComponent<engine::Image>();
  // The card lies over other widgets, so a tap on its margin around the picture must stop here and
  // not reach what is underneath.
  panel->set_blocks_taps(true);
  GameObject& picture = ui.Image({.name = "img_banner_doro",
                                  .parent = &card,
                                  .size = {540, 200},
                                  .sprite = "banner_1_a"});
  // The picture is a plain image, so it gets a Button component of its own to become tappable.
  auto& open = picture.AddComponent<engine::Button>();
  open.set_on_click([b] { b->ClickBtn(); });
  GameObject& close = ui.Button({.name = "close_btn_doro",
                                 .parent = &card,
                                 .pos = {-262, 96},
                                 .size = {72, 72},
                                 .sprite = "btn_small",
                                 .icon = "icon_close",
                                 .on_click = [b] { b->CloseBanner(); }});
  banner.img_panel = panel;
  banner.img_banner = picture.GetComponent<engine::Image>();
  banner.close_btn = &close;
  // The card and the picture are hidden by switching off their components while their objects stay
  // active; the close button is deactivated as a whole object. Code that shows the banner has to
  // undo each in the same way.
  panel->set_enabled(false);
  banner.img_banner->set_enabled(false);
  open.set_enabled(false);
  close.SetActive(false);
  return banner;
}

// The store promo: the game's page on Bazaar and on Myket.
BannerTabligh& StorePromo(UiBuilder& ui, GameObject& menu, const content::Settings& settings,
                          AudioManager& audio) {
  // The store addresses are formed by plain joining, with no separator added, so both settings
  // must end exactly where the package name is to begin.
  auto& promo = menu.AddComponent<BannerTabligh>(settings.service_base,
                                                 settings.bazaar_web + settings.package_name,
                                                 settings.myket_web + settings.package_name);
  BannerTabligh* p = &promo;
  AudioManager* a = &audio;
  // The ribbon, text and buttons below are parented to the dialog's inner panel, not to the dialog
  // itself, so their positions count from the centre of that panel.
  GameObject& dialog = ui.Dialog({.name = "panel_tabligh", .panel_size = {600, 640}});
  GameObject& card = UiBuilder::DialogPanel(dialog);
  GameObject& ribbon = ui.Image({.name = "tabligh_ribbon",
                                 .parent = &card,
                                 .pos = {0, 260},
                                 .size = {440, 96},
                                 .sprite = "ribbon"});
  ui.Label({.name = "tabligh_title",
            .parent = &ribbon,
            .pos = {0, 4},
            .size = {400, 80},
            .text = ui.Shaped(u"ولکورا را معرفی کنید"),
            .font_size = 38,
            .color = palette::kCream,
            .font = engine::Font::Bold});
  ui.Label({.name = "tabligh_text",
            .parent = &card,
            .pos = {0, 110},
            .size = {520, 160},
            .text = ui.Shaped(u"اگر از ولکورا لذت می‌برید،\nدر فروشگاه به آن امتیاز بدهید\nو آن را به دوستانتان معرفی کنید."),
            .font_size = 30});
  // As with the other two buttons of this dialog, the handler plays the click before it calls the
  // promo, which is not given the AudioManager here.
  ui.TextButton({.name = "btn_bazar",
                 .parent = &card,
                 .pos = {0, -40},
                 .size = {360, 100},
                 .text = ui.Shaped(u"بازار"),
                 .on_click = [p, a] { a->PlayAudio(); p->BazarBtn(); }});
  ui.TextButton({.name = "btn_myket",
                 .parent = &card,
                 .pos = {0, -160},
                 .size = {360, 100},
                 .text = ui.Shaped(u"مایکت"),
                 .on_click = [p, a] { a->PlayAudio(); p->MyketBtn(); }});
  ui.Button({.name = "tabligh_close",
             .parent = &card,
             .pos = {0, -270},
             .sprite = "btn_small",
             .icon = "icon_close",
             .on_click = [p, a] { a->PlayAudio(); p->CloseBanner(); }});
  promo.banner = &dialog;
  // Depends on how UiBuilder::Dialog orders its children: the first one must carry an Image, since
  // the next line uses the pointer at once.
  promo.img_panel = dialog.child(0)->GetComponent<engine::Image>();
  promo.img_panel->set_enabled(false);
  return promo;
}

// Builds the About dialog and hands it to Manager. Its close button calls the same About() as the
// link that opens it, so that one method has to serve both directions.
void AboutPanel(UiBuilder& ui, Manager& manager) {
  Manager* m = &manager;
  GameObject& about = ui.Dialog({.name = "panel_about", .panel_size = {600, 780}});
  GameObject& card = UiBuilder::DialogPanel(about);
  GameObject& ribbon = ui.Image({.name = "about_ribbon",
                                 .parent = &card,
                                 .pos = {0, 330},
                                 .size = {440, 96},
                                 .sprite = "ribbon"});
  ui.Label({.name = "about_title",
            .parent = &ribbon,
            .pos = {0, 4},
            .size = {400, 80},
            .text = ui.Shaped(u"دربارهٔ ولکورا"),
            .font_size = 40,
            .color = palette::kCream,
            .font = engine::Font::Bold});
  ui.Label({.name = "about_text",
            .parent = &card,
            .pos = {0, 30},
            .size = {520, 440},
            .text = ui.Shaped(kAboutText),
            .font_size = 30});
  ui.Button({.name = "about_close",
             .parent = &card,
             .pos = {0, -300},
             .sprite = "btn_small",
             .icon = "icon_close",
             .on_click = [m] { m->About(); }});
  manager.panel_about = &about;
  // The animator is looked up on the dialog's root, not on the inner panel that holds the content.
  manager.anim_about = about.GetComponent<engine::Animator>();
}

}  // namespace

// Fills an empty scene from back to front. The sound and the Manager come first because the
// handlers need them, then the widgets of the page, then the dialogs, and last the overlays that
// have to cover everything else.
void BuildMenuScene(engine::Scene& scene, const SceneContext& context) {
  const content::Settings& settings = context.content.settings;
  UiBuilder ui(scene);
  ui.Image({.name = "background",
            .size = {engine::kCanvasWidth, engine::kCanvasHeight},
            .sprite = "background"});
  // One AudioManager serves the whole menu; the parts below receive its address instead of making
  // their own.
  AudioManager& audio = ui.Sound();

  GameObject& menu = ui.Object("Menu", nullptr);
  auto& manager = menu.AddComponent<Manager>(settings.service_base);
  manager.PackageName = settings.package_name;
  manager.telegram = settings.telegram;
  manager.version = settings.version;
  manager.bazaar_details = settings.bazaar_details;
  manager._audio = &audio;

  auto& share = menu.AddComponent<ShareScreenshot>(settings.share_link);

  Title(ui, manager);
  PlayButtons(ui, manager);
  // Has to precede the challenge button, the shop panel and the alarm, which all take the shop
  // from it.
  const TopBarPart top = TopBarPart::Build(ui, {.y = kTopBarY, .audio = &audio});
  ChaleshTime& chalesh = BuildChallengeButton(ui, {0, kChaleshY}, audio, *top.shop);
  // Holds addresses, not copies, and is used twice: here for the buttons and further down for the
  // panels. The objects it points to must therefore stay in place between the two calls.
  const RewardedVideoPart::Def videos_def{.audio = &audio, .top = &top, .settings = &settings};
  RewardedVideoPart videos =
      RewardedVideoPart::BuildMenuButtons(ui, videos_def, {kSideX, kSideY}, {-kSideX, kSideY});
  Links(ui, manager, share);
  UpdateButton(ui, manager);
  ServerBanner(ui, menu, settings);
  SettingsBarPart::Build(ui, {.pos = {300, kTopBarY}, .audio = &audio});
  ShopPanelPart::Build(ui, top, audio, settings.products);
  AboutPanel(ui, manager);
  manager.tabligh = &StorePromo(ui, menu, settings, audio);
  // The second half of the video part, kept apart from its buttons so that the panels lie above
  // the shop, About and promo dialogs built in the meantime. `videos` carries the first half over
  // to it.
  RewardedVideoPart::BuildMenuPanels(ui, videos_def, videos);
  // The wait overlay while the next scene loads, and the alarm, above everything.
  GameObject& wait = ui.WaitOverlay();
  // Manager and ChaleshTime share this one overlay. It can be handed to them only now, since it
  // has to be built after the widgets it covers.
  manager.panel_wait = &wait;
  chalesh.panel_wait = &wait;
  RewardedVideoPart::BuildAdScreen(ui, &audio);
  AlarmPart::Build(ui, *top.shop);
}

}  // namespace velkora::scenes
