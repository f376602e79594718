/*
 * Builds one puzzle scene by creating objects in order and wiring their components to each other
 * with plain pointers. The level data comes first, then the top bar and answer rows, then the Play
 * object with its GameManager, and last the panels that lie over them. GameManager is the hub: it
 * gets the rows, tiles, shop, wallet and labels, and the parts it works with get a pointer back.
 * The chalesh flag picks the content, the completion component, the restart action and the win
 * panel, so these must agree.
 */
#include "scenes/GameScene.h"

#include <functional>
#include <string>

#include "content/Content.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "menus/AudioManager.h"
#include "platform/Text.h"
#include "puzzle/AddLevelGame.h"
#include "puzzle/Database.h"
#include "puzzle/GameManager.h"
#include "puzzle/GetAnswerPlass.h"
#include "puzzle/InstantiateItem.h"
#include "puzzle/InstantiateWord.h"
#include "puzzle/WinChalesh.h"
#include "promo/ShareScreenshot.h"
#include "puzzle/WinLevel.h"
#include "rewards/ShopCoin.h"
#include "rewards/Wallet.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"
#include "scenes/parts/AlarmPart.h"
#include "scenes/parts/AnswerGridPart.h"
#include "scenes/parts/BoardPart.h"
#include "scenes/parts/BonusPanelPart.h"
#include "scenes/parts/RewardedVideoPart.h"
#include "scenes/parts/SettingsBarPart.h"
#include "scenes/parts/ShopPanelPart.h"
#include "scenes/parts/TopBarPart.h"
#include "scenes/parts/TutorialPart.h"
#include "scenes/parts/WinPanelPart.h"

namespace velkora::scenes {

using engine::GameObject;

namespace {

// The layout, top to bottom (canvas units, origin at the centre, y up).
constexpr float kTopBarY = 580;
// The top bar's middle: the challenge number, then the video button.
constexpr float kCaptionX = 6;
// Centred on 6, the caption spans -50 to 62, short of the video button's centre at 107.
constexpr float kCaptionWidth = 112;
constexpr float kVideoX = 107;
constexpr float kTypedY = 75;
constexpr float kActionsY = -580;
// With a pitch of 118 between buttons, this leaves a gap of 22.
constexpr float kActionSize = 96;

// References to two components on the Database object; the struct owns neither, so it is only good
// while that object lives.
struct LevelDataPart {
  Database& database;
  GetAnswerPlass& bonus_table;
};

// The level's blocks and bonus table, and the authoring check over the block played.
LevelDataPart LevelData(UiBuilder& ui, const content::SceneContent& data) {
  GameObject& object = ui.Object("Database", nullptr);
  auto& database = object.AddComponent<Database>();
  // Blocks are numbered from 1 but stored from 0, hence the k - 1. The content has to supply
  // kBlocks entries.
  for (int k = 1; k <= Database::kBlocks; ++k)
    database.Block(k) = text::ToUtf16(data.blocks[static_cast<size_t>(k - 1)]);
  auto& bonus_table = object.AddComponent<GetAnswerPlass>();
  bonus_table.Answer_Plass.reserve(data.bonus.size());
  for (const auto& line : data.bonus) bonus_table.Answer_Plass.push_back(text::ToUtf16(line));
  auto& check = object.AddComponent<AddLevelGame>();
  // Integer division: a counter equal to kLevelsPerBlock gives index 1 and so Block(2), while a
  // smaller one takes level_1. Past the last block neither branch runs and check.word keeps its
  // initial value. The counter is read while the scene is being built, so it must be set before
  // that.
  const int block_index = GameManager::level_counter / Database::kLevelsPerBlock;
  if (GameManager::level_counter < Database::kLevelsPerBlock)
    check.word = database.level_1;
  else if (block_index < Database::kBlocks)
    check.word = database.Block(block_index + 1);
  return {database, bonus_table};
}

// The typed answer on its plate, above the board.
void TypedAnswer(UiBuilder& ui, GameObject& play, GameManager& manager) {
  GameObject& plate = ui.Image(
      {.name = "img_answer", .parent = &play, .pos = {0, kTypedY}, .sprite = "plate_typed"});
  // A sibling of the plate rather than its child, made after it so that the text lies on top.
  GameObject& typed = ui.Label({.name = "txt_answer",
                                .parent = &play,
                                .pos = {0, kTypedY + 2},
                                .size = {680, 60},
                                .font_size = 34,
                                .color = palette::kTealDeep,
                                .font = engine::Font::Bold});
  manager.img_answer = plate.GetComponent<engine::Image>();
  manager.txt_answer = typed.GetComponent<engine::Label>();
}

// A small round badge with a number on a button's corner (the hint costs).
void CostBadge(UiBuilder& ui, GameObject& button, int cost) {
  GameObject& badge = ui.Image({.name = button.name() + "_cost",
                                .parent = &button,
                                .pos = {32, 32},
                                .size = {40, 40},
                                .sprite = "badge"});
  // Three digits need the smaller type to fit the 40-unit badge: a cost of 100 is set at 15, one
  // of 99 at 18.
  ui.Label({.name = button.name() + "_cost_text",
            .parent = &badge,
            .pos = {0, 1},
            .size = {40, 40},
            .text = std::to_string(cost),
            .font_size = cost >= 100 ? 15.0f : 18.0f,
            .color = palette::kTealNight,
            .font = engine::Font::LatinBold});
}

// The buttons under the board, right to left: bonus words, shuffle, clear, letter hint,
// word hint, restart.
void Actions(UiBuilder& ui, GameObject& play, GameManager& manager, AudioManager& audio,
             bool chalesh) {
  auto action = [&](const std::string& name, int slot, const std::string& icon,
                    std::function<void()> on_click) -> GameObject& {
    // Slots 0 to 5 land at 295, 177, 59, -59, -177 and -295, an even row about the centre. A
    // seventh button would need a new start and pitch.
    const float x = 295 - 118 * static_cast<float>(slot);
    return ui.Button({.name = name,
                      .parent = &play,
                      .pos = {x, kActionsY},
                      .size = {kActionSize, kActionSize},
                      .icon = icon,
                      .on_click = std::move(on_click)});
  };
  // The click handlers run long after this function has returned, so they copy these pointers
  // instead of capturing its locals by reference.
  GameManager* m = &manager;
  AudioManager* sound = &audio;
  GameObject& bonus_button = action("btn_plass", 0, "icon_bonus", [m] { m->AnswerPlass(); });
  // Tile copies landing here replay the animator's current state.
  UiBuilder::Animator(bonus_button, {UiBuilder::Bump("answerPlass", 1.2f)}, true);
  manager.anim_plass = &bonus_button;
  GameObject& shuffle = action("btn_change", 1, "icon_shuffle", [m] { m->ChangPlace(); });
  manager.btn_change = shuffle.GetComponent<engine::Button>();
  action("btn_clear", 2, "icon_clear", [m] { m->RemoveWord(); });
  CostBadge(ui, action("btn_letter", 3, "icon_hint_letter", [m] { m->SearchLetter(); }),
            GameManager::kLetterHintCost);
  CostBadge(ui, action("btn_word", 4, "icon_hint_word", [m] { m->SearchWord(); }),
            GameManager::kWordHintCost);
  // Restarting reloads the scene; the click tells the player the tap was taken.
  if (chalesh)
    action("btn_restart", 5, "icon_restart", [m, sound] {
      sound->PlayAudio();
      m->RefreshChalesh();
    });
  else
    action("btn_restart", 5, "icon_restart", [m, sound] {
      sound->PlayAudio();
      m->Refresh();
    });
}

// A level the content does not have.
void UnavailablePanel(UiBuilder& ui, Database& database, bool chalesh,
                      const std::function<void()>& home) {
  // A scene is built for one mode, so the wording is settled here and not when the panel is shown.
  // The home button gives the player a way out when there is nothing to play.
  GameObject& panel = ui.Dialog({.name = "panel_unavailable", .panel_size = {600, 520}});
  GameObject& card = UiBuilder::DialogPanel(panel);
  ui.Label({.name = "unavailable_text",
            .parent = &card,
            .pos = {0, 90},
            .size = {540, 120},
            .text = ui.Shaped(chalesh ? u"این چالش هنوز آماده نیست" : u"این مرحله هنوز آماده نیست"),
            .font_size = 32});
  ui.TextButton({.name = "unavailable_home",
                 .parent = &card,
                 .pos = {0, -130},
                 .size = {320, 100},
                 .text = ui.Shaped(u"بازگشت به خانه"),
                 .on_click = home,
                 .font_size = 36});
  database.panel_unavailable = &panel;
}

}  // namespace

void BuildGameScene(engine::Scene& scene, const SceneContext& context, bool chalesh) {
  UiBuilder ui(scene);
  // Made first, so that what is built later lies over it.
  ui.Image({.name = "background",
            .size = {engine::kCanvasWidth, engine::kCanvasHeight},
            .sprite = "background"});
  const LevelDataPart data =
      LevelData(ui, chalesh ? context.content.chalesh : context.content.game);
  Database& database = data.database;
  AudioManager& audio = ui.Sound();

  // Completion first, so the buttons below can call it.
  GameObject& completion = ui.Object("Completion", nullptr);
  // Exactly one of these two pointers is set, chosen by chalesh. Code further down that
  // dereferences one of them must branch on the same flag.
  WinLevel* win_level = chalesh ? nullptr : &completion.AddComponent<WinLevel>();
  WinChalesh* win_chalesh = chalesh ? &completion.AddComponent<WinChalesh>() : nullptr;
  // Skips whichever pointer is null, so the top bar, the win panel and the unavailable panel can
  // share one callback in both modes.
  std::function<void()> home = [win_level, win_chalesh] {
    if (win_level) win_level->HomeGame();
    if (win_chalesh) win_chalesh->HomeGame();
  };

  // Comes before the controller and the panels because it supplies the shop, wallet, coin target
  // and caption they are wired to.
  const TopBarPart top =
      TopBarPart::Build(ui, {.y = kTopBarY,
                             .audio = &audio,
                             .home = home,
                             .level_caption = true,
                             .caption_x = kCaptionX,
                             .caption_width = kCaptionWidth});
  const AnswerGridPart grid = AnswerGridPart::Build(ui, {});

  // Play: the controller, the typed text, the board and its buttons.
  GameObject& play = ui.Object("Play", nullptr);
  auto& manager = play.AddComponent<GameManager>();
  manager.name_sine = chalesh ? u"Chalesh" : u"Game";
  // Looked up only when a bonus-word list of an older version is adopted.
  manager.is_bonus_word = [content = &context.content](const std::u16string& word) {
    // Searches the bonus lists of both modes, whichever is being played, and stops at the first
    // exact match. The closure keeps a pointer to the content, so the content must outlive the
    // manager.
    for (const content::SceneContent* scene : {&content->game, &content->chalesh})
      for (const std::string& line : scene->bonus)
        for (const std::u16string& known : content::BonusWords(text::ToUtf16(line)))
          if (known == word) return true;
    return false;
  };
  manager.audio_answer = {"answer"};
  manager.audio_answer_plass = {"bonus"};
  manager.audio_error = {"error"};
  manager.audio_win = {"win"};
  manager._word = grid.rows;
  manager._audio = &audio;
  manager._shop = top.shop;
  manager._wallet = top.wallet;
  manager.txt_issue = grid.clue;
  // Only a challenge hands the caption to the manager; in a numbered level txt_level is left as it
  // was.
  if (chalesh) manager.txt_level = top.level_caption;
  // Rows and manager point at each other, so this link needs both to exist.
  grid.rows->_manager = &manager;
  TypedAnswer(ui, play, manager);
  // Kept in a local because the numbered level's win panel needs the tiles as well.
  InstantiateItem& tiles = BoardPart::Build(ui, {.parent = &play, .manager = &manager});
  manager._item = &tiles;
  Actions(ui, play, manager, audio, chalesh);
  // Only the button and its wiring are made here; the ad screen is built near the end, after the
  // panels.
  RewardedVideoPart::BuildPuzzle(
      ui, {.audio = &audio, .top = &top, .settings = &context.content.settings}, manager,
      {kVideoX, kTopBarY});
  // Switched off once its children are in place. The database receives it below, together with the
  // answer grid's view.
  play.SetActive(false);

  // The manager did not exist when LevelData made these components, so their pointers to it are
  // filled in now.
  database._manager = &manager;
  data.bonus_table._manager = &manager;
  database.item = {&play, grid.view};

  // After the rows and the board, so the open bar lies over them.
  SettingsBarPart::Build(ui, {.pos = {196, kTopBarY}, .audio = &audio});
  BonusPanelPart::Build(
      ui,
      {.manager = &manager, .audio = &audio, .wallet = top.wallet, .coin_target = top.coin_target});
  // One set of wiring serves both win panels. It carries the same wallet and coin target as the
  // bonus panel, so both work on a single balance. The initializer also adds the ShareScreenshot
  // component to Completion, in either mode.
  const WinPanelPart::Def win{.manager = &manager,
                              .audio = &audio,
                              .wallet = top.wallet,
                              .coin_target = top.coin_target,
                              .home = home,
                              .share = &completion.AddComponent<ShareScreenshot>(
                                  context.content.settings.share_link)};
  // The same flag chose the completion component above, so the pointer dereferenced in each branch
  // is the one that was set. The tutorial belongs to numbered levels only.
  if (chalesh) {
    WinPanelPart::BuildChalesh(ui, *win_chalesh, win);
  } else {
    WinPanelPart::BuildLevel(ui, *win_level, tiles, win);
    TutorialPart::Build(ui, *win_level, audio);
  }
  ShopPanelPart::Build(ui, top, audio, context.content.settings.products);
  UnavailablePanel(ui, database, chalesh, home);
  RewardedVideoPart::BuildAdScreen(ui, &audio);
  // Built after the panels, on the ShopCoin that came with the top bar, so the game's messages go
  // through the same object as the coin counter.
  AlarmPart::Build(ui, *top.shop);
}

}  // namespace velkora::scenes
