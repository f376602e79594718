#include "scenes/GameScene.h"

#include <array>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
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
#include "platform/Text.h"
#include "platform/TextShaper.h"
#include "puzzle/AddLevelGame.h"
#include "puzzle/CreatePlassAnswer.h"
#include "puzzle/Database.h"
#include "puzzle/GameManager.h"
#include "puzzle/GetAnswerPlass.h"
#include "puzzle/InstantiateItem.h"
#include "puzzle/InstantiateWord.h"
#include "puzzle/WinChalesh.h"
#include "puzzle/WinLevel.h"
#include "rewards/ShopCoin.h"
#include "rewards/Wallet.h"
#include "scenes/ListGrid.h"
#include "scenes/Palette.h"
#include "scenes/PuzzleTemplates.h"
#include "scenes/RestPose.h"
#include "scenes/ShopParts.h"
#include "scenes/UiBuilder.h"

namespace velkora::scenes {

using engine::Animator;
using engine::GameObject;
using engine::Label;
using engine::Vec2;

namespace {

// The layout, top to bottom (canvas units, origin at the centre, y up).
constexpr float kTopBarY = 580;
constexpr float kClueY = 505;
constexpr Vec2 kRowsOrigin{InstantiateWord::kStripWidth / 2, 440};  // the strip's right edge
constexpr float kTypedY = 75;
constexpr Vec2 kBoardPos{0, -245};
constexpr Vec2 kBoardSize{680, 530};
constexpr Vec2 kBoardInner{628, 484};  // the walls' inner edges
constexpr float kActionsY = -580;
constexpr float kActionSize = 96;
constexpr float kIcon = 88;

struct Built {
  UiBuilder& ui;
  engine::Services& services;
  std::string Shaped(std::u16string_view logical) const {
    return services.shaper.Shape(text::ToUtf8(logical));
  }
};

Animator* DialogAnimator(GameObject& dialog) {
  return dialog.GetComponent<Animator>();
}

// A gift button that breathes while its gift waits, and rests at full size otherwise.
Animator& GiftInvitation(GameObject& button) {
  Animator& anim = UiBuilder::Animator(button, {UiBuilder::Breathe("btn_gift_plass")});
  button.AddComponent<RestPose>().animator = &anim;
  return anim;
}

Label* LabelOf(GameObject& o) {
  return o.GetComponent<Label>();
}

// A small round badge with a number on a button's corner (the hint costs).
void CostBadge(UiBuilder& ui, GameObject& button, int cost) {
  GameObject& badge = ui.Image(button.name() + "_cost", &button, {32, 32}, {40, 40}, "badge");
  ui.Label(button.name() + "_cost_text", &badge, {0, 1}, {40, 40}, std::to_string(cost),
           cost >= 100 ? 15 : 18, palette::kTealDeep, engine::Font::LatinBold);
}

}  // namespace

void BuildGameScene(engine::Scene& scene, const SceneContext& context, bool chalesh) {
  const content::SceneContent& data = chalesh ? context.content.chalesh : context.content.game;
  UiBuilder ui(scene);
  Built b{ui, scene.engine().services()};

  ui.Image("background", nullptr, {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight},
           "background");

  // --- the level's data --------------------------------------------------------------
  GameObject& data_object = ui.Object("Database", nullptr);
  auto& database = data_object.AddComponent<Database>();
  for (int k = 1; k <= Database::kBlocks; ++k)
    database.Block(k) = text::ToUtf16(data.blocks[static_cast<size_t>(k - 1)]);
  auto& bonus_table = data_object.AddComponent<GetAnswerPlass>();
  bonus_table.Answer_Plass.reserve(data.bonus.size());
  for (const auto& line : data.bonus) bonus_table.Answer_Plass.push_back(text::ToUtf16(line));
  // The authoring check looks over the block that holds the level being played.
  auto& check = data_object.AddComponent<AddLevelGame>();
  const int block_index = GameManager::level_counter / Database::kLevelsPerBlock;
  if (GameManager::level_counter < Database::kLevelsPerBlock)
    check.word = database.level_1;
  else if (block_index < Database::kBlocks)
    check.word = database.Block(block_index + 1);

  // --- sound ---------------------------------------------------------------------------
  AudioManager& audio = ui.Sound();
  AudioManager* sound = &audio;

  // --- completion (created early so the buttons below can call it) -------------------
  GameObject& completion = ui.Object("Completion", nullptr);
  WinLevel* win_level = chalesh ? nullptr : &completion.AddComponent<WinLevel>();
  WinChalesh* win_chalesh = chalesh ? &completion.AddComponent<WinChalesh>() : nullptr;
  auto home = [win_level, win_chalesh] {
    if (win_level) win_level->HomeGame();
    if (win_chalesh) win_chalesh->HomeGame();
  };

  // --- top bar: home, settings, level, coins, shop --------------------------------------
  ui.Button("btn_home", nullptr, {300, kTopBarY}, {kIcon, kIcon}, "btn_round", "icon_home", home);
  GameObject& level_label = ui.Label("txt_level", nullptr, {60, kTopBarY}, {180, 60}, "", 34,
                                     palette::kInk, engine::Font::Regular);
  CoinCounter coins = BuildCoinCounter(ui, audio, {-150, kTopBarY}, {-306, kTopBarY});
  Wallet& wallet = coins.wallet;
  ShopCoin& shop = coins.shop;
  engine::Transform* coin_target = &coins.target;

  // --- the clue and the answer rows (shown once the level data exists) ----------------
  GameObject& level_view = ui.Object("Level", nullptr);
  GameObject& clue = ui.Label("txt_issue", &level_view, {0, kClueY}, {680, 60}, "", 34,
                              palette::kInk, engine::Font::Regular);
  GameObject& rows_object = ui.Object("Rows", &level_view, kRowsOrigin);
  auto& rows = rows_object.AddComponent<InstantiateWord>();
  rows.prifab = PuzzleTemplates::Row();
  level_view.SetActive(false);

  // --- play: the controller, the typed text, the board and its buttons ----------------
  GameObject& play = ui.Object("Play", nullptr);
  auto& manager = play.AddComponent<GameManager>();
  manager.name_sine = chalesh ? u"Chalesh" : u"Game";
  manager.audio_answer = {"answer"};
  manager.audio_answer_plass = {"bonus"};
  manager.audio_error = {"error"};
  manager.audio_win = {"win"};
  manager._word = &rows;
  manager._audio = &audio;
  manager._shop = &shop;
  manager._wallet = &wallet;
  manager.txt_issue = LabelOf(clue);
  if (chalesh) manager.txt_level = LabelOf(level_label);
  rows._manager = &manager;

  GameObject& typed_plate = ui.Image("img_answer", &play, {0, kTypedY}, {0, 0}, "plate_typed");
  GameObject& typed = ui.Label("txt_answer", &play, {0, kTypedY + 2}, {680, 60}, "", 34,
                               palette::kTealDeep, engine::Font::Bold);
  manager.img_answer = typed_plate.GetComponent<engine::Image>();
  manager.txt_answer = LabelOf(typed);

  GameObject& board = ui.Image("Board", &play, kBoardPos, kBoardSize, "board");
  auto& tiles = board.AddComponent<InstantiateItem>();
  tiles._manager = &manager;
  for (int n = 1; n <= 5; ++n) tiles.prifab.push_back(PuzzleTemplates::Tile(n));
  for (int r = 0; r < 4; ++r) tiles.oneChar.push_back(PuzzleTemplates::AlternativeTile(r));
  const float hw = kBoardInner.x / 2, hh = kBoardInner.y / 2, wall = 24;
  const std::array<std::pair<Vec2, Vec2>, 4> walls = {{
      {{0, -hh - wall / 2}, {kBoardInner.x + 2 * wall, wall}},
      {{0, hh + wall / 2}, {kBoardInner.x + 2 * wall, wall}},
      {{-hw - wall / 2, 0}, {wall, kBoardInner.y + 2 * wall}},
      {{hw + wall / 2, 0}, {wall, kBoardInner.y + 2 * wall}},
  }};
  for (const auto& [p, size] : walls)
    ui.Object("wall", &board, p).AddComponent<engine::BoxCollider>().size = size;
  const float spawn_y = hh - PuzzleTemplates::TileSize(5) / 2 - 4;
  for (int i = 0; i < InstantiateItem::kSpawnPoints; ++i) {
    const float x = (static_cast<float>(i) - 3) * 90;
    tiles.pos.push_back(&ui.Object("spawn" + std::to_string(i), &board, {x, spawn_y}).transform());
  }
  manager._item = &tiles;

  // Right to left: bonus words, shuffle, clear, letter hint, word hint, restart.
  auto action = [&](const std::string& name, int slot, const std::string& icon,
                    std::function<void()> on_click) -> GameObject& {
    const float x = 295 - 118 * static_cast<float>(slot);
    return ui.Button(name, &play, {x, kActionsY}, {kActionSize, kActionSize}, "btn_round", icon,
                     std::move(on_click));
  };
  GameManager* m = &manager;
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
  play.SetActive(false);

  database._manager = &manager;
  bonus_table._manager = &manager;
  database.item = {&play, &level_view};

  // --- the settings bar under its button -------------------------------------------------
  // Made after the rows and the board, so the open bar lies over them.
  ui.SettingsBar({196, kTopBarY}, audio);

  // --- the bonus-word panel ---------------------------------------------------------------
  GameObject& plass_panel = ui.Dialog("panel_plass", nullptr, {0, 40}, {600, 900});
  GameObject& plass_card = UiBuilder::DialogPanel(plass_panel);
  manager.panel_plass = &plass_panel;
  manager.anim_panel_plass = DialogAnimator(plass_panel);
  ui.Label("plass_title", &plass_card, {0, 380}, {520, 70},
           b.Shaped(u"کلمه‌های اضافه"), 36, palette::kTealDeep,
           engine::Font::Bold);
  GameObject& viewport = ui.Object("plass_list", &plass_card, {0, 95}, {520, 470});
  GameObject& list =
      ui.Image("plass_entries", &viewport, {0, 235}, {400, 0}, "", engine::Color{1, 1, 1, 0});
  list.transform().set_pivot({0.5f, 1});
  list.AddComponent<ListGrid>();
  auto& scroll = viewport.AddComponent<engine::ScrollView>();
  scroll.content = &list;
  scroll.scrollbar = &viewport.AddComponent<engine::Scrollbar>();
  auto& plass = list.AddComponent<CreatePlassAnswer>();
  plass.prifab = PuzzleTemplates::BonusEntry();
  plass._manager = &manager;
  plass._audio = &audio;
  plass._wallet = &wallet;
  plass.target = coin_target;
  manager._plass = &plass;
  GameObject& plass_bar = ui.Image("plass_bar", &plass_card, {40, -200}, {360, 32}, "bar_back");
  GameObject& plass_fill = ui.Image("img_gift_plass", &plass_bar, {0, 0}, {360, 32}, "bar_fill");
  plass_fill.GetComponent<engine::Image>()->set_filled(true);
  plass_fill.GetComponent<engine::Image>()->set_fill_amount(0);
  plass.img_gift_plass = plass_fill.GetComponent<engine::Image>();
  plass.txt_gift_plass = LabelOf(ui.Label("txt_gift_plass", &plass_card, {40, -245}, {360, 44}, "",
                                          28, palette::kTealDeep, engine::Font::LatinBold));
  CreatePlassAnswer* p = &plass;
  GameObject& plass_gift = ui.Button("btn_gift_plass", &plass_card, {-210, -210}, {96, 96},
                                     "btn_round", "icon_gift", [p] { p->BtnGiftPlass(); });
  plass.btn_gift_plass = &GiftInvitation(plass_gift);
  plass.txt_gift_item = LabelOf(ui.Label("txt_gift_item", &plass_card, {-210, -210}, {120, 60}, "",
                                         44, palette::kSaffron, engine::Font::LatinBold));
  ui.Button("plass_close", &plass_card, {0, -360}, {kIcon, kIcon}, "btn_small", "icon_close",
            [m] { m->AnswerPlass(); });

  // --- the win panel --------------------------------------------------------------------
  GameObject& win_panel = ui.Dialog("panel_win_level", nullptr, {0, 0}, {600, 820});
  GameObject& win_card = UiBuilder::DialogPanel(win_panel);
  GameObject& ribbon = ui.Image("win_ribbon", &win_card, {0, 350}, {440, 96}, "ribbon");
  ui.Label("win_title", &ribbon, {0, 4}, {400, 80},
           b.Shaped(chalesh ? u"چالش را بردید!" : u"آفرین!"), 40, palette::kCream,
           engine::Font::Bold);
  ui.Label("win_caption", &win_card, {0, 245}, {400, 50}, b.Shaped(chalesh ? u"چالش" : u"مرحله"),
           30, palette::kInk);
  Label* win_number = LabelOf(ui.Label("txt_level", &win_card, {0, 170}, {400, 100}, "", 84,
                                       palette::kTealDeep, engine::Font::LatinBold));
  Animator* win_anim = DialogAnimator(win_panel);

  if (!chalesh) {
    WinLevel& w = *win_level;
    w._manager = &manager;
    w._audio = &audio;
    w._wallet = &wallet;
    w._item = &tiles;
    w.panel_win_level = &win_panel;
    w.anim_win_level = win_anim;
    w.txt_level = win_number;
    w.target = coin_target;
    ui.Label("gift_caption", &win_card, {0, 70}, {520, 50}, b.Shaped(u"جایزهٔ هر ده مرحله"), 28,
             palette::kInk);
    GameObject& level_bar = ui.Image("level_bar", &win_card, {0, 15}, {360, 32}, "bar_back");
    GameObject& level_fill = ui.Image("img_gift_level", &level_bar, {0, 0}, {360, 32}, "bar_fill");
    level_fill.GetComponent<engine::Image>()->set_filled(true);
    level_fill.GetComponent<engine::Image>()->set_fill_amount(0);
    w.img_gift_level = level_fill.GetComponent<engine::Image>();
    w.txt_gift_level = LabelOf(ui.Label("txt_gift_level", &win_card, {0, -30}, {360, 44}, "", 28,
                                        palette::kTealDeep, engine::Font::LatinBold));
    WinLevel* wp = &w;
    GameObject& gift = ui.Button("btn_gift_level", &win_card, {80, -130}, {100, 100}, "btn_round",
                                 "icon_gift", [wp] { wp->BtnGiftLevel(); });
    w.btn_gift_level = &GiftInvitation(gift);
    w.txt_coin_gift = LabelOf(ui.Label("txt_coin_gift", &win_card, {-40, -130}, {110, 60}, "", 44,
                                       palette::kGoldDeep, engine::Font::LatinBold));
    ui.Image("gift_coin", &win_card, {-120, -130}, {52, 52}, "icon_coin");
    w.txt_gift_item = LabelOf(ui.Label("txt_gift_item", &win_card, {80, -130}, {120, 60}, "", 44,
                                       palette::kSaffron, engine::Font::LatinBold));
    GameObject& next = ui.TextButton(
        "btn_next", &win_card, {30, -290}, {300, 100}, b.Shaped(u"مرحله بعد"),
        [wp] { wp->NextLevel(); }, 38);
    ui.Image("btn_next_icon", &next, {-108, 0}, {48, 48}, "icon_next");
    next.child(0)->transform().set_local_position({24, 4});  // clear of the arrow
    ui.Button("win_home", &win_card, {-210, -290}, {kIcon, kIcon}, "btn_round", "icon_home", home);
  } else {
    WinChalesh& w = *win_chalesh;
    w._manager = &manager;
    w._audio = &audio;
    w._wallet = &wallet;
    w.panel_win_level = &win_panel;
    w.anim_win_level = win_anim;
    w.txt_level = win_number;
    w.target = coin_target;
    // The amount flies to the counter a second after the win; the caption stays.
    ui.Label("gift_caption", &win_card, {0, 70}, {520, 50}, b.Shaped(u"جایزهٔ چالش"), 28,
             palette::kInk);
    ui.Image("gift_coin", &win_card, {-90, -20}, {64, 64}, "icon_coin");
    w.txt_gift_item = LabelOf(ui.Label("txt_gift_item", &win_card, {10, -20}, {140, 80}, "", 60,
                                       palette::kSaffron, engine::Font::LatinBold));
    ui.TextButton("win_home", &win_card, {0, -290}, {320, 100}, b.Shaped(u"بازگشت به خانه"), home,
                  36);
  }

  // --- help pages on the very first level ---------------------------------------------------
  if (!chalesh) {
    GameObject& help_panel = ui.Dialog("panel_help", nullptr, {0, 0}, {600, 820});
    GameObject& help_card = UiBuilder::DialogPanel(help_panel);
    const std::array<std::u16string, 3> captions = {
        u"روی کاشی‌ها بزنید تا کلمه ساخته شود",
        u"هر کلمهٔ درست در جدول بالا می‌نشیند",
        u"با سکه یک حرف یا یک کلمه را ببینید",
    };
    WinLevel* wp = win_level;
    for (int k = 0; k < 3; ++k) {
      GameObject& page = ui.Object("help" + std::to_string(k + 1), &help_card);
      ui.Image("help_image", &page, {0, 150}, {520, 360}, "help" + std::to_string(k + 1));
      ui.Label("help_text", &page, {0, -100}, {540, 60}, b.Shaped(captions[static_cast<size_t>(k)]),
               28, palette::kInk);
      const int next_page = k + 1 < 3 ? k + 1 : 0;
      ui.TextButton("help_next", &page, {0, -290}, {300, 100},
                    b.Shaped(next_page ? u"بعدی" : u"شروع"), [wp, sound, next_page] {
                      sound->PlayAudio();
                      wp->CloseHelp(next_page);
                    });
      if (k > 0) page.SetActive(false);
      win_level->help.push_back(&page);
    }
    win_level->panel_help = &help_panel;
  }

  // --- the coin shop -------------------------------------------------------------------
  BuildShopPanel(ui, shop);

  // --- a level the content does not have ---------------------------------------------------
  GameObject& missing = ui.Dialog("panel_unavailable", nullptr, {0, 0}, {600, 520});
  GameObject& missing_card = UiBuilder::DialogPanel(missing);
  ui.Label("unavailable_text", &missing_card, {0, 90}, {540, 120},
           b.Shaped(chalesh ? u"این چالش هنوز آماده نیست" : u"این مرحله هنوز آماده نیست"), 32,
           palette::kInk, engine::Font::Regular);
  ui.TextButton("unavailable_home", &missing_card, {0, -130}, {320, 100},
                b.Shaped(u"بازگشت به خانه"), home, 36);
  database.panel_unavailable = &missing;

  // --- the alarm, above everything ------------------------------------------------------------
  BuildAlarm(ui, shop);
}

}  // namespace velkora::scenes
