#include "scenes/MenuScene.h"

#include <string>

#include "content/Content.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "menus/AudioManager.h"
#include "menus/Manager.h"
#include "platform/Text.h"
#include "platform/TextShaper.h"
#include "rewards/ChaleshTime.h"
#include "scenes/ChallengeButton.h"
#include "scenes/Palette.h"
#include "scenes/ShopParts.h"
#include "scenes/UiBuilder.h"

namespace velkora::scenes {

using engine::GameObject;
using engine::Vec2;

namespace {

// Top to bottom (canvas units, origin at the centre, y up).
constexpr float kTopBarY = 580;
constexpr float kTitleY = 420;
constexpr float kNextLevelY = 150;
constexpr float kPlayY = 10;
constexpr float kMapY = -120;
constexpr float kChaleshY = -250;  // its lock's reason hangs 76 below
constexpr float kLinksY = -430;
constexpr float kUpdateY = -585;
constexpr float kIcon = 88;

constexpr char16_t kAboutText[] =
    u"ولکورا یک بازی کلمه‌ای فارسی است.\n"
    u"در هر مرحله یک سرنخ می‌بینید و\n"
    u"با کنار هم گذاشتن تکه‌های حروف،\n"
    u"کلمه‌های آن را پیدا می‌کنید.\n"
    u"1700 مرحله در 170 فصل،\n"
    u"هر روز یک چالش تازه\n"
    u"و سکه برای کلمه‌های اضافه.";

}  // namespace

void BuildMenuScene(engine::Scene& scene, const SceneContext& context) {
  const content::Settings& settings = context.content.settings;
  const platform::TextShaper& shaper = scene.engine().services().shaper;
  auto shaped = [&shaper](std::u16string_view logical) {
    return shaper.Shape(text::ToUtf8(logical));
  };
  UiBuilder ui(scene);

  ui.Image("background", nullptr, {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight},
           "background");

  // --- sound -------------------------------------------------------------------------
  AudioManager& audio = ui.Sound();

  // --- the controller --------------------------------------------------------------------
  GameObject& menu = ui.Object("Menu", nullptr);
  auto& manager = menu.AddComponent<Manager>(settings.service_base);
  manager.PackageName = settings.package_name;
  manager.telegram = settings.telegram;
  manager.version = settings.version;
  manager.bazaar_details = settings.bazaar_details;
  manager._audio = &audio;
  Manager* m = &manager;

  // --- title and the next level --------------------------------------------------------
  ui.Label("title", nullptr, {0, kTitleY}, {600, 180}, shaped(u"ولکورا"), 124, palette::kTeal,
           engine::Font::Bold);
  ui.Label("subtitle", nullptr, {0, kTitleY - 115}, {600, 56},
           shaped(u"بازی کلمه‌های فارسی"), 34, palette::kInk);
  ui.Label("level_caption", nullptr, {0, kNextLevelY + 80}, {400, 50}, shaped(u"مرحلهٔ بعد"), 32,
           palette::kInk);
  GameObject& level = ui.Label("txt_level", nullptr, {0, kNextLevelY}, {400, 110}, "", 96,
                               palette::kTeal, engine::Font::LatinBold);
  manager.txt_level = level.GetComponent<engine::Label>();

  // --- play and the level map ----------------------------------------------------------
  GameObject& play = ui.TextButton(
      "btn_play", nullptr, {0, kPlayY}, {380, 112}, shaped(u"بازی"), [m] { m->PlayGame(); }, 50);
  ui.Image("btn_play_icon", &play, {-135, 0}, {60, 60}, "icon_play");
  GameObject& map = ui.TextButton(
      "btn_map", nullptr, {0, kMapY}, {380, 100}, shaped(u"نقشهٔ مراحل"), [m] { m->LevelGame(); },
      40);
  ui.Image("btn_map_icon", &map, {-145, 0}, {52, 52}, "icon_map");

  // --- coins, the shop and the daily challenge -------------------------------------------
  CoinCounter coins = BuildCoinCounter(ui, audio, {-150, kTopBarY}, {-306, kTopBarY});
  ChaleshTime& chalesh = BuildChallengeButton(ui, {0, kChaleshY}, audio, coins.shop);

  // --- links, About and exit, right to left ------------------------------------------------
  struct Link {
    const char* name;
    const char* icon;
    std::u16string_view caption;
    void (Manager::*op)();
  };
  const Link links[] = {
      {"btn_telegram", "icon_telegram", u"کانال", &Manager::Telegram},
      {"btn_like", "icon_star", u"امتیاز", &Manager::LikeBazar},
      {"btn_about", "icon_about", u"درباره", &Manager::About},
      {"btn_exit", "icon_exit", u"خروج", &Manager::Exit},
  };
  for (int k = 0; k < 4; ++k) {
    const Link& link = links[k];
    const float x = 195 - 130 * static_cast<float>(k);
    auto op = link.op;
    ui.Button(link.name, nullptr, {x, kLinksY}, {100, 100}, "btn_round", link.icon,
              [m, op] { (m->*op)(); });
    ui.Label(std::string(link.name) + "_caption", nullptr, {x, kLinksY - 78}, {124, 44},
             shaped(link.caption), 26, palette::kInk);
  }

  // --- the update button, shown by the version check ----------------------------------------
  GameObject& update = ui.TextButton(
      "btn_update", nullptr, {0, kUpdateY}, {380, 100}, shaped(u"نسخهٔ تازه"),
      [m] { m->UpdateBazar(); }, 38);
  ui.Image("btn_update_icon", &update, {-145, 0}, {52, 52}, "icon_update");
  update.SetActive(false);
  manager.btn_update = &update;

  // --- the settings bar under its button ------------------------------------------------------
  ui.SettingsBar({300, kTopBarY}, audio);

  BuildShopPanel(ui, coins.shop);

  // --- the About panel -------------------------------------------------------------------------
  GameObject& about = ui.Dialog("panel_about", nullptr, {0, 0}, {600, 780});
  GameObject& card = UiBuilder::DialogPanel(about);
  GameObject& ribbon = ui.Image("about_ribbon", &card, {0, 330}, {440, 96}, "ribbon");
  ui.Label("about_title", &ribbon, {0, 4}, {400, 80}, shaped(u"دربارهٔ ولکورا"), 40, palette::kCream,
           engine::Font::Bold);
  ui.Label("about_text", &card, {0, 30}, {520, 440}, shaped(kAboutText), 30, palette::kInk);
  ui.Button("about_close", &card, {0, -300}, {kIcon, kIcon}, "btn_small", "icon_close",
            [m] { m->About(); });
  manager.panel_about = &about;
  manager.anim_about = about.GetComponent<engine::Animator>();

  // --- the wait overlay while the next scene loads, above everything ---------------------------
  GameObject& wait = ui.WaitOverlay();
  manager.panel_wait = &wait;
  chalesh.panel_wait = &wait;
  BuildAlarm(ui, coins.shop);
}

}  // namespace velkora::scenes
