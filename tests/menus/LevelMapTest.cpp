/*
 * Runs the level map in a headless MenuWorld and checks its list of 170 seasons, the ten-level
 * grid that a season opens, and the ways out of the scene. Where a test needs progress, it stores
 * it in the prefs before loading, then drives the scene by frames, taps, wheel or drag. Rows are
 * created as the list scrolls, so far seasons can be inspected only after scrolling towards them.
 * Results are read from component fields, from the components' JSON reports and from the static
 * GameManager::level_counter.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "MenuWorld.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "engine/Scrollbar.h"
#include "menus/BtnLevel.h"
#include "menus/CreateImageLevel.h"
#include "menus/CreateLevel.h"
#include "menus/CreatePanelFasl.h"
#include "platform/Text.h"

namespace velkora {
namespace {

using nlohmann::json;
using test::MenuWorld;

// Ten three-byte UTF-8 sequences and one space, 31 bytes in all, which matches the 11 units that
// the size check below expects.
const std::string kHere =
    "\xEF\xAF\xBD\xEF\xAF\xBE\xEF\xBA\x8E\xEF\xBA\xA0\xEF\xBB\xA8\xEF\xAF\xBE"
    "\xEF\xBA\x8D \xEF\xBB\xA5\xEF\xBB\xBB\xEF\xBA\x8D";

// Lets every component of the current scene write into one JSON object. The result is a snapshot,
// so a test must dump again after it changes the scene.
json Dump(MenuWorld& w) {
  json d;
  for (engine::Component* c : w.engine.scene()->Components()) c->Report(d);
  return d;
}

CreatePanelFasl& List(MenuWorld& w) {
  return w.Component<CreatePanelFasl>();
}

// Scrolls the list all the way down, one frame at a time, until every row exists.
void ScrollToEnd(MenuWorld& w) {
  engine::Scrollbar& bar = *List(w).scroll;
  // The limit of 200 frames ends the loop even if the list stops growing; the caller's row count
  // then shows the failure.
  for (int i = 0; i < 200 && List(w).count < List(w).number; ++i) {
    // The bar runs from 1 at the top of the list to 0 at the bottom.
    bar.set_value(0);
    w.Frames(1);
  }
}

// Opens a season's grid the way its button does, then lets the grid fill.
void OpenSeason(MenuWorld& w, int season_index) {
  engine::GameObject* row = List(w).gameObject().child(static_cast<size_t>(season_index));
  // An ASSERT in a helper returns from the helper only, so the calling test goes on after a
  // missing row.
  ASSERT_NE(row, nullptr);
  // Calls the handler directly, so neither the scroll position nor hit testing matters here.
  row->child(1)->GetComponent<CreateImageLevel>()->ActiveLevel();
  w.Frames(1);
}

TEST(LevelMap, HereTextIsStoredAsGiven) {
  EXPECT_EQ(text::ToUtf8(CreatePanelFasl::kHereText), kHere);
  EXPECT_EQ(CreatePanelFasl::kHereText.size(), 11u);
}

// Progress counts solved levels, and the level after them is open too. With 37 solved, level 38 is
// next: it lies in season 37 / 10 + 1 = 4, whose grid has 37 % 10 + 1 = 8 open buttons, 31 to 38.
struct MapCase {
  int progress;
  int green_season;      // one-based, 0 for none
  int last_open_season;  // one-based
  int grid_season;       // the season whose grid is checked
  int grid_open;         // open buttons in that grid (from the first)
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name the case in
// failure messages.
void PrintTo(const MapCase& c, std::ostream* os) {
  *os << "progress " << c.progress;
}

class LevelMapProgress : public ::testing::TestWithParam<MapCase> {};

TEST_P(LevelMapProgress, SeasonsAndGridFollowTheProgress) {
  const MapCase c = GetParam();
  MenuWorld w;
  w.headless.prefs().SetInt("level", c.progress);
  w.Load("Level");
  ScrollToEnd(w);
  json seasons = Dump(w)["seasons"];
  // The loop below indexes all 170 entries, so a short list has to stop the test here.
  ASSERT_EQ(seasons.size(), 170u);
  for (int i = 0; i < 170; ++i) {
    SCOPED_TRACE("season " + std::to_string(i + 1));
    const json& s = seasons[static_cast<size_t>(i)];
    EXPECT_EQ(s["title"], "  فصل  " + std::to_string(i + 1));
    EXPECT_EQ(s["open"], i + 1 <= c.last_open_season);
    EXPECT_EQ(s["green"], i + 1 == c.green_season);
    // Only the green row is checked for the marker text, so the case with no green season skips
    // this.
    if (i + 1 == c.green_season) {
      EXPECT_EQ(s["here"], kHere);
    }
  }

  OpenSeason(w, c.grid_season - 1);
  json grid = Dump(w)["grid"];
  EXPECT_EQ(grid["shown"], true);
  EXPECT_EQ(grid["title"], "  فصل  " + std::to_string(c.grid_season));
  ASSERT_EQ(grid["buttons"].size(), 10u);
  for (int j = 0; j < 10; ++j) {
    SCOPED_TRACE("button " + std::to_string(j));
    const json& b = grid["buttons"][static_cast<size_t>(j)];
    const bool open = j < c.grid_open;
    // Labels run on across seasons: in season 4, button 6 reads 3 * 10 + 6 + 1 = 37. A locked
    // button has no text.
    EXPECT_EQ(b["text"], open ? std::to_string((c.grid_season - 1) * 10 + j + 1) : "");
    EXPECT_EQ(b["locked"], !open);
    EXPECT_EQ(b["interactable"], open);
  }
}

// The cases sit on the edges: 10 has just entered season 2 with one open button, and 999 and 1699
// open the tenth button of their season. At 1700 the formula would give season 171, which does not
// exist, so no season is green and all are open.
INSTANTIATE_TEST_SUITE_P(Progress, LevelMapProgress,
                         ::testing::Values(MapCase{0, 1, 1, 1, 1}, MapCase{10, 2, 2, 2, 1},
                                           MapCase{37, 4, 4, 4, 8}, MapCase{1700, 0, 170, 170, 10},
                                           MapCase{1699, 170, 170, 170, 10},
                                           MapCase{999, 100, 100, 100, 10}));

TEST(LevelMap, TitlesAreShapedAndNumbersAreNot) {
  MenuWorld w;
  w.headless.prefs().SetInt("level", 37);
  w.Load("Level");
  engine::GameObject* row = List(w).gameObject().child(3);
  const std::string title = row->child(0)->GetComponent<engine::Label>()->text();
  EXPECT_EQ(title, w.services.shaper.Shape("  فصل  4"));
  // Without this line the check above would also pass if Shape returned its input unchanged.
  EXPECT_NE(title, "  فصل  4");
  EXPECT_EQ(row->child(1)->GetComponent<engine::Image>()->color(), (engine::Color{0, 1, 0, 1}));
  OpenSeason(w, 3);
  // Button 6 of season 4 is level 37, and its digits must reach the label unshaped.
  EXPECT_EQ(w.Component<CreateLevel>().btn[6]->child(0)->GetComponent<engine::Label>()->text(),
            "37");
}

TEST(LevelMap, FirstFrameCreatesTenRowsStackedDownward) {
  MenuWorld w;
  w.Load("Level");
  CreatePanelFasl& list = List(w);
  EXPECT_EQ(list.count, 10);
  EXPECT_EQ(list.num, 10);
  EXPECT_EQ(list.number, 170);
  // 170 rows of 100 units: the list has its full height from the start, though only ten rows
  // exist.
  EXPECT_EQ(list.transform().size().y, 17000);
  EXPECT_EQ(list.gm, list.gameObject().child(9));
  w.Frames(5);
  EXPECT_EQ(list.count, 10) << "no more rows without scrolling";
  // A row's position is its middle: row 0 sits at -50 and row 9 at -950.
  for (size_t i = 0; i < 10; ++i)
    EXPECT_FLOAT_EQ(list.gameObject().child(i)->transform().local_position().y,
                    -100.0f * (static_cast<float>(i) + 0.5f));
}

TEST(LevelMap, WheelCreatesTheNextTenAsTheListMoves) {
  MenuWorld w;
  w.Load("Level");
  engine::Vec2 over = MenuWorld::Centre(w.Find("Seasons"));
  w.engine.QueueInput({engine::InputEvent::Type::Wheel, over, 60});
  w.Frames(1);
  EXPECT_LT(List(w).scroll->value(), 1.0f);
  EXPECT_EQ(List(w).count, 10) << "a notch is less than 0.03 of the list";
  // Nine more notches queued for a single frame make ten in total, and they must add one batch of
  // ten rows.
  for (int i = 0; i < 9; ++i) w.engine.QueueInput({engine::InputEvent::Type::Wheel, over, 60});
  w.Frames(1);
  EXPECT_EQ(List(w).count, 20);
}

// Rows exist down to the bottom edge of the viewport at every frame, however fast the
// wheel turns, all the way to the last season and back.
TEST(LevelMap, RowsKeepUpWithAnyScrollSpeed) {
  for (float notch : {60.0f, 300.0f, 1200.0f, 20000.0f}) {
    SCOPED_TRACE("wheel " + std::to_string(notch) + " per frame");
    MenuWorld w;
    w.headless.prefs().SetInt("level", 999);  // level 1000, in season 100
    w.Load("Level");
    CreatePanelFasl& list = List(w);
    engine::GameObject& viewport = w.Find("Seasons");
    const float shown = viewport.transform().size().y;
    // The distance the content can travel: its full height less the part the viewport shows.
    const float range = list.transform().size().y - shown;
    const engine::Vec2 over = MenuWorld::Centre(viewport);
    // A positive wheel delta moves towards the last season (value 0), a negative one back to the
    // first (value 1).
    for (float direction : {1.0f, -1.0f}) {
      for (int frame = 0; frame < 400; ++frame) {
        w.engine.QueueInput({engine::InputEvent::Type::Wheel, over, direction * notch});
        w.Frames(1);
        const float at = list.scroll->value();
        // The content's depth at the viewport's lower edge: at value 1 it is just the viewport
        // height, at value 0 the whole list height.
        const float bottom = (1 - at) * range + shown;
        // The min keeps float rounding in the sum above from asking for more than the full list
        // height.
        ASSERT_GE(static_cast<float>(list.count) * CreatePanelFasl::kRowHeight,
                  std::min(bottom, list.transform().size().y))
            << "blank below row " << list.count << " at value " << at;
        if (at == (direction > 0 ? 0.0f : 1.0f)) break;
      }
      // Fails if the 400 frames ran out before the bar reached its end.
      EXPECT_EQ(list.scroll->value(), direction > 0 ? 0.0f : 1.0f);
    }
    // Back at the top the count is still 170, so scrolling up does not take rows away.
    EXPECT_EQ(list.count, 170);
    json seasons = Dump(w)["seasons"];
    EXPECT_EQ(seasons[99]["green"], true);
    EXPECT_EQ(seasons[99]["open"], true);
    EXPECT_EQ(seasons[100]["open"], false);
  }
}

TEST(LevelMap, DraggingToTheEndReachesAll170Rows) {
  MenuWorld w;
  w.headless.prefs().SetInt("level", 1700);
  w.Load("Level");
  engine::Vec2 p = MenuWorld::Centre(w.Find("Seasons"));
  w.engine.QueueInput({engine::InputEvent::Type::PointerDown, p, 0});
  // 60 moves of 300 units make 18000, more than the list's whole height of 17000. Running a frame
  // after each move gives the list the chance to add rows on the way.
  for (int k = 0; k < 60; ++k) {
    p.y += 300;  // dragging up moves the content up, showing later seasons
    w.engine.QueueInput({engine::InputEvent::Type::PointerMove, p, 0});
    w.Frames(1);
  }
  w.engine.QueueInput({engine::InputEvent::Type::PointerUp, p, 0});
  w.Frames(40);
  EXPECT_EQ(List(w).scroll->value(), 0.0f);
  EXPECT_EQ(List(w).count, 170);
  EXPECT_EQ(List(w).num, 170);
  // Staying at the bottom for another 60 frames must not add a row after the last.
  w.Frames(60);
  EXPECT_EQ(List(w).gameObject().children().size(), 170u) << "never more than the seasons";
  EXPECT_EQ(w.scene_name(), "Level") << "a drag is not a tap";
}

TEST(LevelMap, TappingAnOpenSeasonShowsItsGridAndALockedOneDoesNothing) {
  MenuWorld w;
  // With 15 solved, level 16 is next, so seasons 1 and 2 are open and season 3 is the first locked
  // one.
  w.headless.prefs().SetInt("level", 15);
  w.Load("Level");
  CreateLevel& grid = w.Component<CreateLevel>();
  engine::GameObject& list = List(w).gameObject();
  // Empties the recorded sounds, so that the checks below see only those of the taps.
  w.engine.TakeSounds();

  w.Tap(*list.child(2)->child(1));  // season 3: locked
  EXPECT_FALSE(grid.gameObject().activeSelf());
  EXPECT_TRUE(w.engine.TakeSounds().empty());

  w.Tap(*list.child(1)->child(1));  // season 2
  EXPECT_TRUE(grid.gameObject().activeSelf());
  EXPECT_EQ(w.engine.TakeSounds(), std::vector<std::string>{"click"});
  w.Frames(1);
  // The grid's counter ends on the season's last level, 2 * 10; button 5 is then 10 + 5 + 1 = 16.
  EXPECT_EQ(grid.num, 20);
  EXPECT_EQ(grid.btn[5]->child(0)->GetComponent<engine::Label>()->text(), "16");

  // Another season while the grid is shown refills it.
  w.Tap(*list.child(0)->child(1));
  w.Frames(1);
  EXPECT_EQ(grid.btn[9]->child(0)->GetComponent<engine::Label>()->text(), "10");

  w.Tap(w.Find("btn_close"));
  EXPECT_FALSE(grid.gameObject().activeSelf());
}

TEST(LevelMap, OpeningTheLevelLabelled37) {
  MenuWorld w;
  w.headless.prefs().SetInt("level", 40);
  w.Load("Level");
  w.Tap(*List(w).gameObject().child(3)->child(1));
  w.Frames(1);
  engine::GameObject* button = w.Component<CreateLevel>().btn[6];
  ASSERT_EQ(button->child(0)->GetComponent<engine::Label>()->text(), "37");
  w.Tap(*button);
  // The counter is zero-based, one less than the label.
  EXPECT_EQ(GameManager::level_counter, 36);
  EXPECT_FALSE(ChaleshTime::wait) << "the map's challenge button takes the request at once";
  EXPECT_EQ(w.scene_name(), "Game");
}

TEST(LevelMap, ALockedLevelDoesNothingEvenWhenItsButtonTakesTheTap) {
  MenuWorld w;
  w.Load("Level");
  w.Tap(*List(w).gameObject().child(0)->child(1));
  w.Frames(1);
  engine::GameObject* locked = w.Component<CreateLevel>().btn[4];
  // Forces the button to accept the tap, so the level's own lock has to refuse it. With no
  // progress stored only level 1 is open, and button 4 is level 5.
  locked->GetComponent<engine::Button>()->set_interactable(true);
  w.Tap(*locked);
  w.Frames(1);
  EXPECT_EQ(w.scene_name(), "Level");
  // Still the value that MenuWorld's constructor set, so the tap never chose a level.
  EXPECT_EQ(GameManager::level_counter, -1);
  EXPECT_FALSE(ChaleshTime::wait);
}

TEST(LevelMap, BackAndHomeReturnToTheMenuWithAClick) {
  for (bool back : {true, false}) {
    SCOPED_TRACE(back ? "back key" : "home button");
    MenuWorld w;
    w.Load("Level");
    w.engine.TakeSounds();
    if (back)
      w.Back();
    else
      w.Tap(w.Find("btn_home"));
    EXPECT_EQ(w.scene_name(), "Menu");
    auto sounds = w.engine.TakeSounds();
    // Must be an ASSERT, because front() on an empty vector is undefined. Only the first sound is
    // compared, so others may follow.
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front(), "click");
    // Back leaves the app only from the main menu; on the map it goes one scene up.
    EXPECT_FALSE(w.headless.app().quit_requested);
  }
}

TEST(LevelMap, ClicksFollowTheSoundSetting) {
  MenuWorld w;
  w.headless.prefs().SetBool("audio", false);
  w.Load("Level");
  w.engine.TakeSounds();
  w.Tap(*List(w).gameObject().child(0)->child(1));
  w.Frames(1);
  w.Tap(*w.Component<CreateLevel>().btn[0]);
  EXPECT_TRUE(w.engine.TakeSounds().empty());
  // Reaching the game proves that the taps worked and only their sound was missing.
  EXPECT_EQ(w.scene_name(), "Game");
}

}  // namespace
}  // namespace velkora

namespace velkora {
namespace {

// Every level solved: the map says so beside the challenge button, which is what is left.
TEST(LevelMap, AllLevelsSolvedPointsToTheChallenges) {
  // The two sides of the limit: at 1699 one level is still unsolved, at 1700 none is.
  for (int progress : {1699, 1700}) {
    SCOPED_TRACE(progress);
    test::MenuWorld w;
    w.headless.prefs().SetInt("level", progress);
    w.Load("Level");
    EXPECT_EQ(w.Find("gm_finished").activeSelf(), progress >= 1700);
  }
}

}  // namespace
}  // namespace velkora
