#include "scenes/LevelScene.h"

#include <string>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Scrollbar.h"
#include "engine/Services.h"
#include "menus/AudioManager.h"
#include "menus/BtnLevel.h"
#include "menus/CreateImageLevel.h"
#include "menus/CreateLevel.h"
#include "menus/CreatePanelFasl.h"
#include "menus/LevelManager.h"
#include "platform/Text.h"
#include "platform/TextShaper.h"
#include "rewards/ChaleshTime.h"
#include "scenes/ChallengeButton.h"
#include "scenes/ListGrid.h"
#include "scenes/ShopParts.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace velkora::scenes {

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kTopBarY = 580;
constexpr float kIcon = 88;
// The season list's viewport, and the grid panel in the strip below it.
constexpr Vec2 kListPos{0, 130};
constexpr Vec2 kListSize{480, 760};
// The grid keeps its buttons clear of the panel's frame and corner stars.
constexpr Vec2 kGridPos{0, -450};
constexpr Vec2 kGridSize{640, 372};
constexpr Vec2 kChaleshPos{0, -330};
constexpr float kLevelButton = 100;
constexpr float kLevelPitch = 112;
// The season tab sits at the row's left; the title reads at its right.
constexpr Vec2 kRowSize{CreatePanelFasl::kListWidth, 96};
constexpr Vec2 kTabPos{-95, 0};
constexpr Vec2 kTabSize{240, 88};
constexpr engine::Color kLockVeil{0.52f, 0.48f, 0.43f, 0.92f};

// One season row: title, season tab (with its you-are-here label) and the lock.
engine::Template SeasonRow(engine::AudioSource* click, std::string enter_text) {
  return [click, enter_text](engine::Scene& s, GameObject* parent) -> GameObject& {
    UiBuilder ui(s);
    GameObject& row = ui.Image("season_row", parent, {0, 0}, kRowSize, "season_row");
    ui.Label("txt_season", &row, {120, 2}, {180, 80}, "", 34, palette::kInk, engine::Font::Bold);
    GameObject& tab =
        ui.Image("season_button", &row, kTabPos, kTabSize, "season_button", palette::kTurquoise);
    auto& season = tab.AddComponent<CreateImageLevel>();
    season.audio_source = click;
    tab.AddComponent<engine::Button>().set_on_click([&season] { season.ActiveLevel(); });
    ui.Label("txt_here", &tab, {0, 2}, {220, 80}, enter_text, 32, palette::kInk);
    // Taps pass through the lock to the tab, which ignores them while the season is shut.
    GameObject& lock = ui.Image("lock", &row, kTabPos, kTabSize, "season_button", kLockVeil);
    ui.Image("lock_icon", &lock, {0, 0}, {56, 56}, "icon_lock");
    return row;
  };
}

}  // namespace

void BuildLevelScene(engine::Scene& scene, const SceneContext& /*context*/) {
  const platform::TextShaper& shaper = scene.engine().services().shaper;
  auto shaped = [&shaper](std::u16string_view logical) {
    return shaper.Shape(text::ToUtf8(logical));
  };
  UiBuilder ui(scene);

  ui.Image("background", nullptr, {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight},
           "background");

  // --- sound ---------------------------------------------------------------------------
  AudioManager& audio = ui.Sound();
  // The map's own clicks, one source for every row and level button.
  auto& map_click = ui.Object("map_click", &audio.gameObject()).AddComponent<engine::AudioSource>();
  map_click.clip = {"click"};

  // --- the way home ----------------------------------------------------------------------
  GameObject& root = ui.Object("LevelMap", nullptr);
  auto& manager = root.AddComponent<LevelManager>();
  manager._audio = &audio;
  ui.Button("btn_home", nullptr, {300, kTopBarY}, {kIcon, kIcon}, "btn_round", "icon_home",
            [&manager] { manager.HomeGame(); });
  ui.Label("map_title", nullptr, {125, kTopBarY}, {240, 70}, shaped(u"نقشهٔ مراحل"), 42,
           palette::kInk, engine::Font::Bold);

  // --- coins, the shop and, in the strip the level grid covers when open, the challenge ----
  CoinCounter coins = BuildCoinCounter(ui, audio, {-150, kTopBarY}, {-306, kTopBarY});
  ChaleshTime& chalesh = BuildChallengeButton(ui, kChaleshPos, audio, coins.shop);

  // --- the level grid panel, hidden until a season is tapped ----------------------------
  GameObject& panel = ui.Image("panel_level", nullptr, kGridPos, kGridSize, "panel");
  // Over the challenge button: taps on the open grid stop here.
  panel.GetComponent<engine::Image>()->set_blocks_taps(true);
  auto& grid = panel.AddComponent<CreateLevel>();
  grid.audio_source = &map_click;
  grid.gm_level = &panel;
  grid.txt =
      ui.Label("txt_grid", &panel, {30, 122}, {400, 60}, "", 36, palette::kInk, engine::Font::Bold)
          .GetComponent<engine::Label>();
  ui.Button("btn_close", &panel, {-236, 110}, {kIcon, kIcon}, "btn_small", "icon_close",
            [&grid] { grid.Exit(); });
  for (int j = 0; j < CreatePanelFasl::kLevelsPerSeason; ++j) {
    // Five to a line, read right to left.
    const float x = 2 * kLevelPitch - kLevelPitch * static_cast<float>(j % 5);
    const float y = 12 - 114 * static_cast<float>(j / 5);
    GameObject& b = ui.Image("level" + std::to_string(j + 1), &panel, {x, y},
                             {kLevelButton, kLevelButton}, "level_button");
    ui.Label("txt_number", &b, {0, 4}, {kLevelButton, 80}, "", 38, palette::kCream,
             engine::Font::LatinBold);
    ui.Image("lock", &b, {0, 2}, {56, 56}, "icon_lock");
    auto& opener = b.AddComponent<BtnLevel>();
    opener.audio_source = &map_click;
    b.AddComponent<engine::Button>().set_on_click([&opener] { opener.LevelBtn(); });
    grid.btn.push_back(&b);
  }
  panel.SetActive(false);

  // --- the season list ---------------------------------------------------------------------
  GameObject& viewport = ui.Object("Seasons", nullptr, kListPos, kListSize);
  GameObject& content = ui.Image("content", &viewport, {0, kListSize.y / 2},
                                 {CreatePanelFasl::kListWidth, 0}, "", engine::Color{1, 1, 1, 0});
  content.transform().set_pivot({0.5f, 1});
  auto& view = viewport.AddComponent<engine::ScrollView>();
  view.content = &content;
  view.scrollbar = &viewport.AddComponent<engine::Scrollbar>();
  auto& list = content.AddComponent<CreatePanelFasl>();
  list.prifab = SeasonRow(&map_click, shaped(u"ورود"));
  list.le = &panel;
  list.scroll = view.scrollbar;
  // After the list, so the rows it makes in a frame are in place before that frame is drawn.
  auto& layout = content.AddComponent<ListGrid>();
  layout.columns = 1;
  layout.cell = {CreatePanelFasl::kListWidth, CreatePanelFasl::kRowHeight};

  BuildShopPanel(ui, coins.shop);
  chalesh.panel_wait = &ui.WaitOverlay();
  BuildAlarm(ui, coins.shop);
}

}  // namespace velkora::scenes
