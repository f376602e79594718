// The level play controller: the typed text against the answers and bonus words,
// the length guard, and the board's buttons.

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "puzzle/CreatePlassAnswer.h"
#include "puzzle/PuzzleWorld.h"

namespace velkora::test {
namespace {

using Sounds = std::vector<std::string>;

// Level index 300 is cut into pairs, so the tiles are 0 "ab", 1 "cd" and 2 "ef". Spelling "abcd"
// takes two taps, which is why two "tap" sounds come before "answer".
TEST(LevelPlay, AFoundAnswerShowsItsRowSendsItsTilesAndEmptiesTheText) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd, ef");
  w.Load("Game", 300);
  // Loading plays sounds of its own; taking them here leaves only those of the spelling for the
  // comparison below.
  w.TakeSounds();
  w.Spell("abcd");
  EXPECT_TRUE(w.row(0).win);
  EXPECT_FALSE(w.row(1).win);
  EXPECT_EQ(GameManager::level_answer, u"");
  EXPECT_EQ(w.TakeSounds(), (Sounds{"tap", "tap", "answer"}));
  for (size_t t : {0u, 1u}) {
    EXPECT_TRUE(w.tile(t).del);
    EXPECT_EQ(w.tile(t).target, &w.row(0).transform());
  }
  EXPECT_FALSE(w.tile(2).del);
  // Found tiles and rows are recorded by index, written as decimal text: tiles 0 and 1, row 0.
  EXPECT_EQ(w.board().save_item, (std::vector<std::u16string>{u"0", u"1"}));
  EXPECT_EQ(w.manager().save_word, (std::vector<std::u16string>{u"0"}));
}

TEST(LevelPlay, TypingPastTheLongestAnswerSoundsTheErrorAndSendsTheTilesBack) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd, efgh");
  w.Load("Game", 300);
  w.Tap(2);  // ef
  // "efab" has four characters, exactly as many as the longest answer, so the length guard must
  // not act yet.
  w.Tap(0);  // ab
  w.TakeSounds();
  w.Tap(1);  // cd: "efabcd" is longer than any answer
  EXPECT_EQ(GameManager::level_answer, u"");
  EXPECT_EQ(w.TakeSounds(), (Sounds{"tap", "error"}));
  EXPECT_FALSE(w.row(0).win);
  w.Frames(19);
  for (ItemWord* t : w.tiles()) EXPECT_FALSE(t->active);
}

TEST(LevelPlay, SpellingAFoundAnswerAgainChangesNothing) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd, cdab");
  w.Load("Game", 300);
  w.Tap(0);
  w.Tap(1);  // abcd
  ASSERT_TRUE(w.row(0).win);
  w.TakeSounds();
  // Tiles 2 "cd" and 3 "ab" are cut from the second answer, "cdab". Tapped in reverse they spell
  // the first answer again, which is already found. Four characters do not exceed the longest
  // answer either, so the text stays and no error sounds.
  w.Tap(3);  // ab
  w.Tap(2);  // cd
  EXPECT_EQ(GameManager::level_answer, u"abcd");
  EXPECT_EQ(w.TakeSounds(), (Sounds{"tap", "tap"}));
  EXPECT_TRUE(w.tile(2).active);
  EXPECT_FALSE(w.tile(2).del);
  EXPECT_EQ(w.manager().save_word.size(), 1u);
}

TEST(LevelPlay, AnEmptyAnswerIsFoundOnTheFirstFrame) {
  PuzzleWorld w;
  // What follows the trailing separators is kept as one empty answer, row 1. It equals the typed
  // text while that is still empty, so the row is found without a tap.
  w.SetLevel(300, "clue, ab,,");
  w.Load("Game", 300);
  EXPECT_TRUE(w.row(1).win);
  EXPECT_FALSE(w.row(0).win);
  EXPECT_EQ(w.TakeSounds(), (Sounds{"music", "answer"}));
}

TEST(LevelPlay, ABonusWordKeepsTheTextSendsCopiesAndIsRecordedOnce) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd, efgh");
  w.SetBonus(300, "ab,ef,");
  w.Load("Game", 300);
  w.TakeSounds();
  w.Tap(0);  // ab: a bonus word
  EXPECT_EQ(w.TakeSounds(), (Sounds{"tap", "bonus"}));
  EXPECT_EQ(GameManager::level_answer, u"ab");
  EXPECT_TRUE(w.tile(0).active);
  EXPECT_EQ(w.File("ListAnswerPlass"),
            "\xEF\xBB\xBF"
            "ab\n");
  // The copy flies to the bonus-word button, which plays its state on arrival.
  ItemWord& tile = w.tile(0);
  EXPECT_TRUE(tile.plassTarget);
  EXPECT_EQ(tile.target, &w.manager().anim_plass->transform());
  // Drops the animations played so far, so that the last one taken below belongs to the arrival of
  // the copy.
  w.engine().TakeAnimations();
  // `plassTarget` stays set while the copy is in flight and falls on arrival, when the copy's
  // object is hidden.
  w.FramesUntil([&] { return !tile.plassTarget; });
  EXPECT_FALSE(tile.gm->activeSelf());
  auto played = w.engine().TakeAnimations();
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.back(), (std::pair<std::string, std::string>{"btn_plass", "answerPlass"}));

  // Going on from the bonus word can still complete an answer.
  w.Tap(1);
  EXPECT_TRUE(w.row(0).win);

  // Found again, here or in a later level: nothing happens.
  w.SetLevel(301, "clue, abxy");
  // "ab" is in the bonus table of level 301 as well, but the record made in level 300 carries
  // over, so the tap brings neither a sound nor a second entry.
  w.SetBonus(301, "ab,");
  w.Load("Game", 301);
  w.TakeSounds();
  w.Tap(0);
  EXPECT_EQ(w.TakeSounds(), (Sounds{"tap"}));
  EXPECT_FALSE(w.tile(0).plass || w.tile(0).plassTarget);
  EXPECT_EQ(w.manager().save_answerplass, (std::vector<std::u16string>{u"ab"}));
  w.Tap(0);
  w.Tap(0);
  EXPECT_EQ(w.TakeSounds(), (Sounds{"tap", "tap"}));
}

TEST(LevelPlay, TheTypedTextPlateFollowsTheTextOfThePreviousFrame) {
  PuzzleWorld w;
  // The six-character answer leaves room for "abcdx", five characters that neither complete a row
  // nor trip the length guard.
  w.SetLevel(300, "clue, abcdef, x");
  w.Load("Game", 300);
  engine::Transform& plate = w.manager().img_answer->transform();
  EXPECT_EQ(plate.size(), (engine::Vec2{0, 0}));
  w.Tap(0);
  w.Tap(1);
  w.Tap(3);  // abcdx
  // The plate still fits the four characters "abcd" at a width of 140. The fifth character widens
  // it by 20, one frame later.
  EXPECT_EQ(plate.size(), (engine::Vec2{140, 60}));
  w.Frames(1);
  EXPECT_EQ(plate.size(), (engine::Vec2{160, 60}));
}

TEST(LevelPlay, TheShuffleKicksEveryTileAndRestsForTwoSeconds) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd, ef");
  w.Load("Game", 300);
  GameManager& m = w.manager();
  w.TakeSounds();
  m.ChangPlace();
  for (ItemWord* t : w.tiles()) EXPECT_TRUE(t->addforce);
  EXPECT_FALSE(m.btn_change->interactable());
  EXPECT_EQ(w.TakeSounds(), (Sounds{"click"}));
  // The rest lasts 120 frames, so after 119 the button is still off. A call made now must be
  // ignored: no kick and no click.
  w.Frames(119);
  m.ChangPlace();
  for (ItemWord* t : w.tiles()) EXPECT_FALSE(t->addforce);
  EXPECT_TRUE(w.TakeSounds().empty());
  // The ignored call must not start the rest anew; the button comes back on the 120th frame after
  // the first shuffle.
  w.Frames(1);
  EXPECT_TRUE(m.btn_change->interactable());
}

TEST(LevelPlay, ClearEmptiesTheTextAndTheBonusPanelOpensAndCloses) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd, ef");
  w.Load("Game", 300);
  GameManager& m = w.manager();
  w.Tap(0);
  m.RemoveWord();
  EXPECT_EQ(GameManager::level_answer, u"");
  w.Frames(19);
  EXPECT_FALSE(w.tile(0).active);

  // The same call opens the panel and, made again while it is open, starts closing it.
  m.AnswerPlass();
  EXPECT_TRUE(m.panel_plass->activeSelf());
  EXPECT_EQ(m._plass->txt_gift_plass->text(), "0/10");
  w.Frames(30);
  m.AnswerPlass();
  EXPECT_TRUE(m.panel_plass->activeSelf());  // the closing animation ends it
  w.Frames(13);
  EXPECT_FALSE(m.panel_plass->activeSelf());
}

TEST(LevelPlay, RestartLoadsTheSceneAgain) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd");
  w.SetLevel(2, "clue, abcd", true);
  w.Load("Game", 300);
  // Half of the answer only selects tile 0. Finding the tile inactive after the restart therefore
  // shows that the selection did not survive it.
  w.Spell("ab");
  w.manager().Refresh();
  w.Frames(2);
  EXPECT_EQ(w.scene().name(), "Game");
  EXPECT_FALSE(w.tile(0).active);  // a board built afresh
  w.Load("Chalesh", 2);
  w.manager().RefreshChalesh();
  w.Frames(1);
  EXPECT_EQ(w.scene().name(), "Chalesh");
  // The level index outlives the reload, so the restart comes back to the same challenge.
  EXPECT_EQ(GameManager::level_counter, 2);
}

}  // namespace
}  // namespace velkora::test
