#include "scenes/LevelScene.h"

#include <string>

#include "content/Content.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Scrollbar.h"
#include "menus/AudioManager.h"
#include "menus/BtnLevel.h"
#include "menus/CreateImageLevel.h"
#include "menus/CreateLevel.h"
#include "menus/CreatePanelFasl.h"
#include "menus/LevelManager.h"
#include "rewards/ChaleshTime.h"
#include "scenes/ChallengeButton.h"
#include "scenes/ListGrid.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"
#include "scenes/parts/AlarmPart.h"
#include "scenes/parts/ShopPanelPart.h"
#include "scenes/parts/TopBarPart.h"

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
    GameObject& row = ui.Image(
        {.name = "season_row", .parent = parent, .size = kRowSize, .sprite = "season_row"});
    ui.Label({.name = "txt_season",
              .parent = &row,
              .pos = {120, 2},
              .size = {180, 80},
              .font_size = 34,
              .font = engine::Font::Bold});
    GameObject& tab = ui.Image({.name = "season_button",
                                .parent = &row,
                                .pos = kTabPos,
                                .size = kTabSize,
                                .sprite = "season_button",
                                .color = palette::kTurquoiseLight});  // ink reads on it
    auto& season = tab.AddComponent<CreateImageLevel>();
    season.audio_source = click;
    tab.AddComponent<engine::Button>().set_on_click([&season] { season.ActiveLevel(); });
    ui.Label({.name = "txt_here",
              .parent = &tab,
              .pos = {0, 2},
              .size = {220, 80},
              .text = enter_text,
              .font_size = 32});
    // Taps pass through the lock to the tab, which ignores them while the season is shut.
    GameObject& lock = ui.Image({.name = "lock",
                                 .parent = &row,
                                 .pos = kTabPos,
                                 .size = kTabSize,
                                 .sprite = "season_button",
                                 .color = kLockVeil});
    ui.Image({.name = "lock_icon", .parent = &lock, .size = {56, 56}, .sprite = "icon_lock"});
    return row;
  };
}

// The way home and the map's title.
void Header(UiBuilder& ui, LevelManager& manager) {
  LevelManager* m = &manager;
  ui.Button({.name = "btn_home", .pos = {300, kTopBarY}, .icon = "icon_home", .on_click = [m] {
               m->HomeGame();
             }});
  ui.Label({.name = "map_title",
            .pos = {125, kTopBarY},
            .size = {240, 70},
            .text = ui.Shaped(u"نقشهٔ مراحل"),
            .font_size = 42,
            .font = engine::Font::Bold});
}

// The level grid panel, hidden until a season is tapped: ten level buttons, five to a
// line, read right to left.
GameObject& LevelGrid(UiBuilder& ui, engine::AudioSource& click) {
  GameObject& panel =
      ui.Image({.name = "panel_level", .pos = kGridPos, .size = kGridSize, .sprite = "panel"});
  // Over the challenge button: taps on the open grid stop here.
  panel.GetComponent<engine::Image>()->set_blocks_taps(true);
  auto& grid = panel.AddComponent<CreateLevel>();
  grid.audio_source = &click;
  grid.gm_level = &panel;
  grid.txt = ui.Label({.name = "txt_grid",
                       .parent = &panel,
                       .pos = {30, 122},
                       .size = {400, 60},
                       .font_size = 36,
                       .font = engine::Font::Bold})
                 .GetComponent<engine::Label>();
  CreateLevel* g = &grid;
  ui.Button({.name = "btn_close",
             .parent = &panel,
             .pos = {-236, 110},
             .sprite = "btn_small",
             .icon = "icon_close",
             .on_click = [g] { g->Exit(); }});
  for (int j = 0; j < CreatePanelFasl::kLevelsPerSeason; ++j) {
    const float x = 2 * kLevelPitch - kLevelPitch * static_cast<float>(j % 5);
    const float y = 12 - 114 * static_cast<float>(j / 5);
    GameObject& b = ui.Image({.name = "level" + std::to_string(j + 1),
                              .parent = &panel,
                              .pos = {x, y},
                              .size = {kLevelButton, kLevelButton},
                              .sprite = "level_button"});
    ui.Label({.name = "txt_number",
              .parent = &b,
              .pos = {0, 4},
              .size = {kLevelButton, 80},
              .font_size = 38,
              .color = palette::kTealInk,  // cream is too faint on turquoise
              .font = engine::Font::LatinBold});
    ui.Image(
        {.name = "lock", .parent = &b, .pos = {0, 2}, .size = {56, 56}, .sprite = "icon_lock"});
    auto& opener = b.AddComponent<BtnLevel>();
    opener.audio_source = &click;
    b.AddComponent<engine::Button>().set_on_click([&opener] { opener.LevelBtn(); });
    grid.btn.push_back(&b);
  }
  panel.SetActive(false);
  return panel;
}

// The scrolling list of seasons; a season's tab opens the level grid.
void SeasonList(UiBuilder& ui, engine::AudioSource& click, GameObject& grid) {
  GameObject& viewport = ui.Object("Seasons", nullptr, kListPos, kListSize);
  GameObject& content = ui.Image({.name = "content",
                                  .parent = &viewport,
                                  .pos = {0, kListSize.y / 2},
                                  .size = {CreatePanelFasl::kListWidth, 0},
                                  .color = engine::Color{1, 1, 1, 0}});
  content.transform().set_pivot({0.5f, 1});
  auto& view = viewport.AddComponent<engine::ScrollView>();
  view.content = &content;
  view.scrollbar = &viewport.AddComponent<engine::Scrollbar>();
  auto& list = content.AddComponent<CreatePanelFasl>();
  list.prifab = SeasonRow(&click, ui.Shaped(u"ورود"));
  list.le = &grid;
  list.scroll = view.scrollbar;
  // After the list, so the rows it makes in a frame are in place before that frame is drawn.
  auto& layout = content.AddComponent<ListGrid>();
  layout.columns = 1;
  layout.cell = {CreatePanelFasl::kListWidth, CreatePanelFasl::kRowHeight};
}

}  // namespace

void BuildLevelScene(engine::Scene& scene, const SceneContext& context) {
  UiBuilder ui(scene);
  ui.Image({.name = "background",
            .size = {engine::kCanvasWidth, engine::kCanvasHeight},
            .sprite = "background"});
  AudioManager& audio = ui.Sound();
  // The map's own clicks, one source for every row and level button.
  auto& map_click = ui.Object("map_click", &audio.gameObject()).AddComponent<engine::AudioSource>();
  map_click.clip = {"click"};

  GameObject& root = ui.Object("LevelMap", nullptr);
  auto& manager = root.AddComponent<LevelManager>();
  manager._audio = &audio;
  Header(ui, manager);
  // Coins, the shop and, in the strip the level grid covers when open, the challenge.
  const TopBarPart top = TopBarPart::Build(ui, {.y = kTopBarY, .audio = &audio});
  ChaleshTime& chalesh = BuildChallengeButton(ui, kChaleshPos, audio, *top.shop);
  GameObject& finished = ui.Label({.name = "gm_finished",
                                   .pos = {kChaleshPos.x, kChaleshPos.y - 130},
                                   .size = {640, 50},
                                   .text = ui.Shaped(u"همهٔ مراحل را حل کرده‌اید؛ چالش روزانه منتظر شماست"),
                                   .font_size = 28,
                                   .color = palette::kTeal,
                                   .font = engine::Font::Bold});
  finished.SetActive(false);
  manager.gm_finished = &finished;
  GameObject& grid = LevelGrid(ui, map_click);
  SeasonList(ui, map_click, grid);
  ShopPanelPart::Build(ui, top, audio, context.content.settings.products);
  chalesh.panel_wait = &ui.WaitOverlay();
  AlarmPart::Build(ui, *top.shop);
}

}  // namespace velkora::scenes
