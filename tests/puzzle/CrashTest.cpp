// Every game action that writes more than once, killed at each of its writes: the next
// run finds a state that neither gives anything away nor loses what was paid for, and
// the level can still be won.

#include <gtest/gtest.h>

#include <algorithm>

#include "puzzle/CreatePlassAnswer.h"
#include "puzzle/KillPoints.h"
#include "puzzle/ListFile.h"
#include "puzzle/PuzzleWorld.h"
#include "puzzle/WinChalesh.h"
#include "puzzle/WinLevel.h"

namespace velkora::test {
namespace {

const std::string kBom = "\xEF\xBB\xBF";

std::vector<std::u16string> Entries(PuzzleWorld& w, const std::string& name) {
  auto bytes = w.File(name);
  return bytes ? ListFile::Decode(*bytes) : std::vector<std::u16string>{};
}

// The saved progress level, opened again: every tile it hides belongs to a row it shows,
// so the rows still to find have all their tiles.
void ExpectWinnable(PuzzleWorld& w) {
  w.Load("Game", w.prefs().GetInt("level", 0));
  w.Frames(10);
  for (ItemWord* tile : w.tiles()) {
    if (tile->gameObject().activeSelf()) continue;
    EXPECT_TRUE(w.row(static_cast<size_t>(tile->search)).win)
        << "a tile of a row not found is hidden";
  }
}

TEST(Crash, ALevelWinAndItsLastWordKeepTheLevelWinnable) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd, efgh");
  w.SetLevel(301, "clue, abcd, efgh");
  w.prefs().SetInt("level", 300);
  w.prefs().SetInt("coin", 1000);
  struct Expect {
    int level;
    size_t words, items, letters;
  };
  // Writes: the tags of the found row and its tiles, the row, the tiles; then the win:
  // tiles, rows, letters emptied (no tags needed), "level".
  const Expect table[] = {{300, 1, 2, 1}, {300, 1, 2, 1}, {300, 2, 2, 1}, {300, 2, 4, 1},
                          {300, 2, 0, 1}, {300, 0, 0, 1}, {300, 0, 0, 0}, {301, 0, 0, 0}};
  int writes = ForEachKillPoint(
      w,
      [&] {
        w.Load("Game", 300);
        w.manager().SearchLetter();
        w.Spell("abcd");
      },
      [&] {
        w.Spell("efgh");
        w.Frames(31);
      },
      [&](int done) {
        const Expect& e = table[done];
        EXPECT_EQ(w.prefs().GetInt("level", 0), e.level);
        EXPECT_EQ(Entries(w, "ListWord").size(), e.words);
        EXPECT_EQ(Entries(w, "ListItem").size(), e.items);
        EXPECT_EQ(Entries(w, "ListLetter").size(), e.letters);
        EXPECT_EQ(w.prefs().GetInt("coin", 0), 925);
        ExpectWinnable(w);
      });
  EXPECT_EQ(writes, 7);
}

TEST(Crash, ARestartKeepsTheLevelWinnable) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd, efgh");
  w.prefs().SetInt("level", 300);
  int writes = ForEachKillPoint(
      w,
      [&] {
        w.Load("Game", 300);
        w.Spell("abcd");
      },
      [&] { w.manager().Refresh(); },
      [&](int done) {
        EXPECT_EQ(Entries(w, "ListItem").size(), done >= 1 ? 0u : 2u);
        EXPECT_EQ(Entries(w, "ListWord").size(), done >= 2 ? 0u : 1u);
        ExpectWinnable(w);
      });
  EXPECT_EQ(writes, 2);
}

TEST(Crash, ALetterHintIsPaidAndKeptOrNeither) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd, efgh");
  w.prefs().SetInt("level", 300);
  w.prefs().SetInt("coin", 1000);
  int writes = ForEachKillPoint(
      w, [&] { w.Load("Game", 300); }, [&] { w.manager().SearchLetter(); },
      [&](int done) {
        EXPECT_EQ(w.prefs().GetInt("coin", 0), done >= 1 ? 925 : 1000);
        w.TakeLog();
        w.Load("Game", 300);
        w.Frames(10);
        // Paid for but not yet listed when killed: the next start lists it.
        const size_t letters = done >= 1 ? 1 : 0;
        EXPECT_EQ(Entries(w, "ListLetter").size(), letters);
        int shown = 0;
        for (size_t j = 0; j < 2; ++j)
          for (size_t k = 0; k < w.row(j).ans.size(); ++k) shown += w.row(j).Revealed(k);
        EXPECT_EQ(shown, static_cast<int>(letters));
        EXPECT_EQ(w.Logged("ListLetter: the letter paid for before the last stop is added again"),
                  done == 1);
      });
  EXPECT_EQ(writes, 2);
}

TEST(Crash, AFoundBonusWordIsKeptOrNotAndTheListStaysGenuine) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd");
  w.SetBonus(300, "ab,cd,");
  w.WriteList("ListAnswerPlass", {"cd"});
  int writes = ForEachKillPoint(
      w, [&] { w.Load("Game", 300); }, [&] { w.Tap(0); },
      [&](int done) {
        w.TakeLog();
        w.Load("Game", 300);
        // Writes: the list's new tag, then the list.
        EXPECT_EQ(w.manager().save_answerplass.size(), done >= 2 ? 2u : 1u);
        for (const auto& line : w.TakeLog())
          EXPECT_EQ(line.find("failed its check"), std::string::npos) << line;
      });
  EXPECT_EQ(writes, 2);
}

TEST(Crash, GiftsAndTheChallengeWinPayOnceOrNotAtAll) {
  struct Case {
    std::string name;
    std::function<void(PuzzleWorld&)> prepare, setup, action;
    std::string key;
    int before, after;  // the key's value before and after the action
    int coins;          // what the action pays
  };
  const Case cases[] = {
      {"bonus gift",
       [](PuzzleWorld& w) {
         w.SetLevel(300, "clue, abcd");
         std::string table;
         std::vector<std::string> list;
         for (char c = 'a'; c < 'k'; ++c) {
           table += std::string("q") + c + ",";
           list.push_back(std::string("q") + c);
         }
         w.SetBonus(300, table);
         w.WriteList("ListAnswerPlass", list);
       },
       [](PuzzleWorld& w) {
         w.Load("Game", 300);
         w.manager().AnswerPlass();
       },
       [](PuzzleWorld& w) { w.Find<CreatePlassAnswer>()->BtnGiftPlass(); }, "item_plass", 10, 20,
       10},
      {"milestone gift",
       [](PuzzleWorld& w) {
         w.SetLevel(50, "clue, abcd");
         w.prefs().SetInt("level", 50);
       },
       [](PuzzleWorld& w) {
         w.Load("Game", 50);
         w.Spell("abcd");
         w.Frames(31);
       },
       [](PuzzleWorld& w) { w.Find<WinLevel>()->BtnGiftLevel(); }, "level_plass", 10, 20, 10},
      {"challenge win",
       [](PuzzleWorld& w) {
         w.SetLevel(2, "clue, abcd, efgh", true);
         w.prefs().SetInt("level_chalesh", 2);
       },
       [](PuzzleWorld& w) {
         w.Load("Chalesh", 2);
         w.Spell("abcd");
       },
       [](PuzzleWorld& w) {
         w.Spell("efgh");
         w.Frames(31);
       },
       "level_chalesh", 2, 3, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PuzzleWorld w;
    c.prepare(w);
    int writes = ForEachKillPoint(
        w, [&] { c.setup(w); }, [&] { c.action(w); },
        [&](int done) {
          auto& prefs = w.prefs();
          const int defaults = c.key == "level_chalesh" ? 0 : 10;
          EXPECT_EQ(prefs.GetInt(c.key, defaults), done >= 1 ? c.after : c.before);
          EXPECT_EQ(prefs.GetInt("coin", 100), done >= 1 ? 100 + c.coins : 100);
        });
    EXPECT_EQ(writes, 1);
  }
}

}  // namespace
}  // namespace velkora::test
