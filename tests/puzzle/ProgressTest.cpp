// Progress kept in the list files: what is written when, the restore after a restart,
// and the levels and scenes that leave the files alone.

#include <gtest/gtest.h>

#include "puzzle/PuzzleWorld.h"

namespace velkora::test {
namespace {

// Plays puzzle levels through PuzzleWorld and compares the exact bytes of the list files, which
// start with a UTF-8 byte order mark and hold one entry per line. An emptied list is therefore a
// file holding only the mark, not a missing one. Boot starts a new run on the same data folder, so
// whatever comes back after it was read from disk.
const std::string kBom = "\xEF\xBB\xBF";

TEST(Progress, FoundWordsUsedTilesAndBoughtLettersComeBackAfterARestart) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd, efgh, ijkl");
  w.prefs().SetInt("level", 300);
  w.prefs().SetInt("coin", 500);
  w.Load("Game", 300);
  w.Spell("efgh");
  w.Spell("abcd");
  w.manager().SearchLetter();  // only row 2 has hidden letters
  // Entries follow the order of play: efgh is answer 1 on tiles 2 and 3, then abcd is answer 0 on
  // tiles 0 and 1. A bought letter is stored as row,letter, and its hint costs 75, so 500 becomes
  // 425.
  EXPECT_EQ(w.File("ListWord"), kBom + "1\n0\n");
  EXPECT_EQ(w.File("ListItem"), kBom + "2\n3\n0\n1\n");
  EXPECT_EQ(w.File("ListLetter"), kBom + "2,0\n");
  EXPECT_EQ(w.prefs().GetInt("coin", 0), 425);

  w.Boot();
  w.Load("Game", 300);
  for (size_t t : {0u, 1u, 2u, 3u}) EXPECT_FALSE(w.tile(t).gameObject().activeSelf()) << t;
  EXPECT_TRUE(w.tile(4).gameObject().activeSelf());
  // Used tiles are hidden from the first frame, but found rows return only on the seventh: one
  // frame from Load, five here and one more.
  w.Frames(5);
  EXPECT_FALSE(w.row(0).win);
  w.Frames(1);  // 0.1 s after the scene started
  EXPECT_TRUE(w.row(0).win);
  EXPECT_TRUE(w.row(1).win);
  EXPECT_FALSE(w.row(2).win);
  EXPECT_TRUE(w.row(2).Revealed(0));
  EXPECT_FALSE(w.row(2).Revealed(1));
  w.Frames(30);
  EXPECT_EQ(GameManager::win, 2);
  EXPECT_EQ(GameManager::coin, 425);

  w.Spell("ijkl");
  // Thirty frames let the last row count and one more lets the finished level be saved, which also
  // empties the three lists.
  w.Frames(31);
  EXPECT_EQ(w.prefs().GetInt("level", 0), 301);
  EXPECT_EQ(w.File("ListWord"), kBom);
  EXPECT_EQ(w.File("ListItem"), kBom);
  EXPECT_EQ(w.File("ListLetter"), kBom);
}

TEST(Progress, EntriesThatDoNotFitTheLevelAreSkippedAndTheRestIsRestored) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd, efgh");
  // WriteList tags its file with the saved level, so this must be set before the lists are
  // written.
  w.prefs().SetInt("level", 300);
  // Tagged by the game, so they count, but written for level data that has changed.
  w.WriteList("ListWord", {"x", "7", "", "1"});
  w.WriteList("ListItem", {"9", "-1", "ab", "2"});
  // Only 0,1 fits: 0,9 is past the row's four letters, 5,0 names a row that does not exist, and
  // the others are not two numbers.
  w.WriteList("ListLetter", {"0,9", "q", "5,0", "0,1,2", "0,1"});
  w.Load("Game", 300);
  w.Frames(6);
  EXPECT_FALSE(w.row(0).win);
  EXPECT_TRUE(w.row(1).win);
  EXPECT_TRUE(w.row(0).Revealed(1));
  EXPECT_FALSE(w.row(0).Revealed(0));
  EXPECT_FALSE(w.tile(2).gameObject().activeSelf());
  EXPECT_TRUE(w.tile(0).gameObject().activeSelf());
  EXPECT_TRUE(w.Logged("ListWord: skipped entry \"x\""));
  EXPECT_TRUE(w.Logged("ListItem: skipped entry \"9\""));
  EXPECT_TRUE(w.Logged("ListLetter: skipped entry \"0,9\""));
  // The restore writes nothing.
  EXPECT_EQ(w.File("ListWord"), kBom + "x\n7\n\n1\n");
}

TEST(Progress, AReplayedLevelAndAChallengeLeaveTheLevelFilesAlone) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd, efgh");
  w.SetLevel(4, "clue, abcd, efgh", true);
  w.SetBonus(300, "ef,");
  w.SetBonus(4, "gh,", true);
  // With 301 saved, playing 300 is a replay, and the lists written below carry the tag 301.
  w.prefs().SetInt("level", 301);
  w.prefs().SetInt("coin", 500);
  w.WriteList("ListWord", {"1"});
  w.WriteList("ListItem", {"2", "3"});
  w.WriteList("ListLetter", {"0,0"});
  for (auto [scene, index] :
       std::vector<std::pair<std::string, int>>{{"Game", 300}, {"Chalesh", 4}}) {
    w.Load(scene, index);
    // Eleven frames in all, well past the seventh, on which a restore would have shown.
    w.Frames(10);
    EXPECT_FALSE(w.row(1).win) << scene;
    EXPECT_TRUE(w.tile(2).gameObject().activeSelf()) << scene;
    w.Spell("abcd");
    w.manager().SearchLetter();
    w.Spell(scene == "Game" ? "ef" : "gh");
    w.manager().Refresh();
    w.Frames(1);
  }
  EXPECT_EQ(w.File("ListWord"), kBom + "1\n");
  EXPECT_EQ(w.File("ListItem"), kBom + "2\n3\n");
  EXPECT_EQ(w.File("ListLetter"), kBom + "0,0\n");
  // Bonus words are one list for the whole game.
  EXPECT_EQ(w.File("ListAnswerPlass"), kBom + "ef\ngh\n");
  // Two hints at 75 each: 500 - 150 = 350.
  EXPECT_EQ(w.prefs().GetInt("coin", 0), 350);
}

TEST(Progress, RestartEmptiesFoundWordsAndUsedTilesButKeepsBoughtLetters) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd, efgh");
  w.prefs().SetInt("level", 300);
  w.prefs().SetInt("coin", 500);
  w.Load("Game", 300);
  w.Spell("abcd");
  w.manager().SearchLetter();
  w.manager().Refresh();
  // Checked before another frame runs, so Refresh itself must empty the lists and files.
  EXPECT_TRUE(w.manager().save_word.empty());
  EXPECT_TRUE(w.board().save_item.empty());
  EXPECT_EQ(w.File("ListWord"), kBom);
  EXPECT_EQ(w.File("ListItem"), kBom);
  EXPECT_EQ(w.File("ListLetter"), kBom + "1,0\n");
  w.Frames(8);
  EXPECT_EQ(w.scene().name(), "Game");
  EXPECT_FALSE(w.row(0).win);
  EXPECT_TRUE(w.row(1).Revealed(0));
  EXPECT_TRUE(w.tile(0).gameObject().activeSelf());
}

}  // namespace
}  // namespace velkora::test
