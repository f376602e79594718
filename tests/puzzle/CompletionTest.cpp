// Level and challenge completion: the win frame, saved progress, milestone gifts, the
// challenge reward, navigation and the help pages.

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Services.h"
#include "platform/Text.h"
#include "platform/TextShaper.h"
#include "puzzle/PuzzleWorld.h"
#include "puzzle/WinChalesh.h"
#include "puzzle/WinLevel.h"

namespace velkora::test {
namespace {

// A saved list starts with the UTF-8 byte-order mark and holds one entry per line, so an empty
// list is the mark alone.
const std::string kBom = "\xEF\xBB\xBF";

// A missing panel counts as closed.
bool Open(engine::GameObject* panel) {
  return panel && panel->activeSelf();
}

TEST(LevelCompletion, TheLevelIsWonOnTheFrameAfterTheLastPlateAppears) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd, efgh, ijkl");
  w.prefs().SetInt("level", 300);
  w.Load("Game", 300);
  auto& win = *w.Find<WinLevel>();
  w.Spell("abcd");
  w.Spell("efgh");
  w.Spell("ij");
  // The last tile is tapped directly so that the frame number noted next is the one in which the
  // answer is found.
  w.Tap(5);  // kl: the last answer is found in this frame
  const auto found = w.frame();
  w.TakeSounds();
  w.FramesUntil([&] { return Open(win.panel_win_level); });
  // Thirty frames pass before the last plate appears, and the win follows on the one after.
  EXPECT_EQ(w.frame(), found + 31);
  EXPECT_EQ(GameManager::win, 0);
  EXPECT_TRUE(w.Logged("WinLevel"));
  EXPECT_EQ(w.TakeSounds(), (std::vector<std::string>{"win"}));
  // Level 300 was the saved progress, so winning it moves the progress to 301 and clears the word
  // list.
  EXPECT_EQ(w.prefs().GetInt("level", 0), 301);
  EXPECT_EQ(w.File("ListWord"), kBom);
  EXPECT_EQ(win.txt_level->text(), "301");
  // Without a stored level_plass the first milestone is 10.
  EXPECT_EQ(win.txt_gift_level->text(), "301/10");
}

TEST(LevelCompletion, AReplayedLevelKeepsTheSavedProgressAndTheLists) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd");
  w.prefs().SetInt("level", 305);
  w.prefs().SetInt("level_plass", 310);
  w.prefs().SetBool("music", false);
  // This entry belongs to the level in progress, 305. Winning the older level 300 must not clear
  // it.
  w.WriteList("ListWord", {"0"});
  w.Load("Game", 300);
  w.TakeSounds();
  w.Spell("abcd");
  w.Frames(31);
  auto& win = *w.Find<WinLevel>();
  ASSERT_TRUE(Open(win.panel_win_level));
  EXPECT_EQ(w.prefs().GetInt("level", 0), 305);
  EXPECT_EQ(w.File("ListWord"), kBom + "0\n");
  EXPECT_EQ(win.txt_gift_level->text(), "305/310");
  // 305 has not reached the milestone of 310, so the gift cannot be claimed yet.
  EXPECT_FALSE(win.btn_gift_level->enabled());
  // Music off: no jingle, while the effects still sound.
  EXPECT_EQ(w.TakeSounds(), (std::vector<std::string>{"tap", "tap", "answer"}));
}

// Plays level 50 to its win with the given progress, then claims gifts.
struct Milestones {
  // Preferences are written before Load so that the scene starts from them. The 31 frames after
  // spelling the only answer lead to the win.
  explicit Milestones(int level, int level_plass) {
    w.SetLevel(level, "clue, abcd");
    w.prefs().SetInt("level", level);
    w.prefs().SetInt("level_plass", level_plass);
    w.Load("Game", level);
    w.Spell("abcd");
    w.Frames(31);
    win = w.Find<WinLevel>();
  }
  // del is true while the gift label flies and turns false when it lands.
  void Land() {
    w.FramesUntil([&] { return !win->del; });
  }
  PuzzleWorld w;
  WinLevel* win = nullptr;
};

TEST(LevelCompletion, EachMilestoneGiftPaysTenMoreThanTheOneBefore) {
  Milestones m(50, 10);
  int balance = 100;
  // Winning level 50 raises the progress to 51, which covers the milestones 10 to 50. Those five
  // gifts add 150 to the starting 100 coins.
  for (int amount : {10, 20, 30, 40, 50}) {
    EXPECT_EQ(m.win->txt_coin_gift->text(), std::to_string(amount));
    m.win->BtnGiftLevel();
    // The store is paid at the click, before the label moves.
    EXPECT_EQ(m.w.prefs().GetInt("coin", 0), balance + amount);
    EXPECT_EQ(GameManager::coin, balance);  // the counter catches up on landing
    EXPECT_EQ(m.win->txt_gift_item->text(), std::to_string(amount));
    m.Land();
    balance += amount;
    EXPECT_EQ(GameManager::coin, balance);
    EXPECT_EQ(m.win->txt_gift_item->text(), "");
  }
  EXPECT_EQ(m.w.prefs().GetInt("level_plass", 0), 60);
  m.win->BtnGiftLevel();  // 51 levels solved, the next milestone is 60
  m.w.Frames(2);
  EXPECT_EQ(m.w.prefs().GetInt("coin", 0), balance);
}

TEST(LevelCompletion, TheMilestoneGiftStopsGrowingAtTwoHundred) {
  Milestones m(250, 210);
  // By the rule of ten more each time, the milestone 210 would pay 210; the gift is held at 200.
  EXPECT_EQ(m.win->txt_coin_gift->text(), "200");
  m.win->BtnGiftLevel();
  m.Land();
  EXPECT_EQ(GameManager::coin, 300);
  EXPECT_EQ(m.w.prefs().GetInt("level_plass", 0), 220);
  EXPECT_EQ(m.win->txt_coin_gift->text(), "200");
}

TEST(LevelCompletion, ASecondClaimDuringAFlightNeitherLosesNorDoublesCoins) {
  Milestones m(50, 10);
  m.win->BtnGiftLevel();
  m.w.Frames(1);
  ASSERT_TRUE(m.win->del);
  m.win->BtnGiftLevel();
  // Both claims are already stored: 100 + 10 + 20 = 130. The label now shows the second gift.
  EXPECT_EQ(m.w.prefs().GetInt("coin", 0), 130);
  EXPECT_EQ(m.win->txt_gift_item->text(), "20");
  m.Land();
  // One landing brings the counter up to both gifts, not just the 20 on the label.
  EXPECT_EQ(GameManager::coin, 130);
  m.w.Frames(5);
  EXPECT_EQ(GameManager::coin, 130);
  // Leaving before a label lands loses nothing either: the next scene reads the store.
  m.win->BtnGiftLevel();
  m.win->HomeGame();
  m.w.Load("Game", 50);
  // The third gift of 30 was stored at the click, so the reloaded scene starts with 160.
  EXPECT_EQ(GameManager::coin, 160);
}

// After the last level there is no next one: the button says so and leads home, where
// the challenge button is, instead of into a level that does not exist.
TEST(LevelCompletion, AfterTheLastLevelTheNextButtonLeadsToTheChallenges) {
  PuzzleWorld w;
  w.SetLevel(1699, "clue, abcd");
  w.prefs().SetInt("level", 1699);
  w.Load("Game", 1699);
  auto& win = *w.Find<WinLevel>();
  w.Spell("abcd");
  w.Frames(31);
  ASSERT_TRUE(Open(win.panel_win_level));
  // The progress moves past the last index to 1700, while level_counter must stay at 1699 when the
  // button is pressed.
  EXPECT_EQ(w.prefs().GetInt("level", 0), 1700);
  // The label holds shaped text, so the expected words have to pass through the same shaper.
  EXPECT_EQ(win.txt_next->text(),
            w.engine().services().shaper.Shape(text::ToUtf8(u"چالش‌ها")));
  win.NextLevel();
  w.Frames(2);
  EXPECT_EQ(w.scene().name(), "Menu");
  EXPECT_EQ(GameManager::level_counter, 1699);
}

TEST(LevelCompletion, TheNextButtonActsOnceAndHomeAndBackLeadToTheMenu) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd");
  w.SetLevel(301, "clue, efgh");
  w.Load("Game", 300);
  auto& win = *w.Find<WinLevel>();
  win.NextLevel();
  // A second press before the scene changes must not skip on to level 302.
  win.NextLevel();
  EXPECT_EQ(GameManager::level_counter, 301);
  w.Frames(2);
  EXPECT_EQ(w.scene().name(), "Game");
  // The answers of level 301 show that the new scene was built from the new index, not just
  // renamed.
  EXPECT_EQ(w.manager().Answer, (std::vector<std::u16string>{u"efgh"}));

  w.SetLevel(0, "clue, abcd");
  // The third argument stores this as a challenge, separate from the numbered level of the same
  // index.
  w.SetLevel(0, "clue, abcd", true);
  for (const char* scene : {"Game", "Chalesh"}) {
    w.Load(scene, 0);
    w.engine().QueueInput({engine::InputEvent::Type::Back, {}, 0});
    w.Frames(1);
    EXPECT_EQ(w.scene().name(), "Menu") << scene;
  }
}

TEST(LevelCompletion, HelpPagesShowOnTheFirstLevelAndTurnByTheirButtons) {
  PuzzleWorld w;
  w.SetLevel(0, "clue, abcd");
  w.SetLevel(1, "clue, abcd");
  w.Load("Game", 0);
  auto& win = *w.Find<WinLevel>();
  ASSERT_TRUE(Open(win.panel_help));
  auto shown = [&] {
    std::vector<bool> out;
    for (auto* page : win.help) out.push_back(page->activeSelf());
    return out;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  // The argument is the page to show. An index past the last page, such as 7, hides them all but
  // leaves the panel open; 0 returns to the first page and closes the panel.
  win.CloseHelp(2);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  win.CloseHelp(7);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(Open(win.panel_help));
  win.CloseHelp(0);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(Open(win.panel_help));
  w.Load("Game", 1);
  EXPECT_FALSE(Open(w.Find<WinLevel>()->panel_help));
}

TEST(ChallengeCompletion, AWinCountsTheChallengeAndPaysTwentyCoinsByALandingLabel) {
  PuzzleWorld w;
  w.SetLevel(2, "clue, abcd, efgh", true);
  // The number of challenges won is kept apart from the index played: challenge 2 is shown as "3",
  // and winning it turns 4 into 5.
  w.prefs().SetInt("level_chalesh", 4);
  w.prefs().SetInt("level", 2);  // a numbered level of the same index is not touched
  w.WriteList("ListWord", {"1"});
  w.Load("Chalesh", 2);
  auto& win = *w.Find<WinChalesh>();
  EXPECT_EQ(win.txt_level->text(), "3");
  EXPECT_EQ(win.txt_gift_item->text(), "20");
  w.Spell("abcd");
  w.Spell("efgh");
  w.FramesUntil([&] { return Open(win.panel_win_level); });
  EXPECT_TRUE(w.Logged("WinChalesh"));
  EXPECT_EQ(w.prefs().GetInt("level_chalesh", 0), 5);
  // The twenty coins are stored with the win, while the counter stays at 100 until the label
  // lands.
  EXPECT_EQ(w.prefs().GetInt("coin", 0), 120);
  EXPECT_EQ(GameManager::coin, 100);
  w.Frames(59);
  EXPECT_FALSE(win.del);
  w.Frames(1);
  EXPECT_TRUE(win.del);  // one second after the win
  w.FramesUntil([&] { return !win.del; });
  EXPECT_EQ(GameManager::coin, 120);
  EXPECT_EQ(win.txt_gift_item->text(), "");
  EXPECT_EQ(w.prefs().GetInt("level", 0), 2);
  // A challenge win leaves the numbered level's progress and its word list as they were.
  EXPECT_EQ(w.File("ListWord"), kBom + "1\n");
}

TEST(ChallengeCompletion, LeavingBeforeTheLabelLandsKeepsTheReward) {
  PuzzleWorld w;
  w.SetLevel(0, "clue, abcd", true);
  w.Load("Chalesh", 0);
  w.Spell("abcd");
  w.FramesUntil([&] { return Open(w.Find<WinChalesh>()->panel_win_level); });
  // Leaves as soon as the win panel opens, within the second before the label starts to fly.
  w.Find<WinChalesh>()->HomeGame();
  w.Frames(1);
  EXPECT_EQ(w.scene().name(), "Menu");
  w.Load("Chalesh", 0);
  // The starting 100 and the 20 stored at the win are read back from the preferences.
  EXPECT_EQ(GameManager::coin, 120);
  EXPECT_EQ(w.prefs().GetInt("level_chalesh", 0), 1);
}

}  // namespace
}  // namespace velkora::test
