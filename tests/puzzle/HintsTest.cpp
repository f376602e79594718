// The letter and word hints: their costs, what they reveal and mark, and what is stored.

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "puzzle/PuzzleWorld.h"
#include "rewards/ShopCoin.h"

namespace velkora::test {
namespace {

// The alarm text for too few coins. It is compared character for character, so a change of the
// game's wording must be made here too.
const std::u16string kNotEnough = u"سکه های شما کافی نمی باشد";

// Counts the revealed letters in the first `rows` rows; each cell adds 1 if it is shown and 0 if
// not.
int RevealedCount(PuzzleWorld& w, size_t rows) {
  int n = 0;
  for (size_t j = 0; j < rows; ++j)
    for (size_t k = 0; k < w.row(j).ans.size(); ++k) n += w.row(j).Revealed(k);
  return n;
}

// `letter` picks the letter hint, otherwise the word hint is used.
struct CostCase {
  bool letter;
  int coins;
  bool succeeds;
};

TEST(Hints, CostSeventyFiveForALetterAndOneHundredFiftyForAWord) {
  // Each hint is tried with exactly its price, which leaves 0 coins, and with one coin less, which
  // must change nothing.
  for (const auto& c : std::vector<CostCase>{
           {true, 75, true}, {true, 74, false}, {false, 150, true}, {false, 149, false}}) {
    PuzzleWorld w;
    w.SetLevel(300, "clue, abcd, efgh");
    w.prefs().SetInt("coin", c.coins);
    w.Load("Game", 300);
    w.TakeSounds();
    if (c.letter)
      w.manager().SearchLetter();
    else
      w.manager().SearchWord();
    const int left = c.succeeds ? c.coins - (c.letter ? 75 : 150) : c.coins;
    // The running total and the stored one must agree, whether the hint was paid for or refused.
    EXPECT_EQ(GameManager::coin, left) << c.coins;
    EXPECT_EQ(w.prefs().GetInt("coin", 0), left);
    auto* shop = w.Find<ShopCoin>();
    EXPECT_EQ(shop->last_alarm.has_value(), !c.succeeds);
    if (!c.succeeds) {
      EXPECT_EQ(*shop->last_alarm, kNotEnough);
      EXPECT_EQ(RevealedCount(w, 2), 0);
      // A refused hint does not even create the list file.
      EXPECT_EQ(w.File("ListLetter"), std::nullopt);
    }
    // The click answers the press itself, so it comes first even when the coins are short.
    EXPECT_EQ(w.TakeSounds().front(), "click");
  }
}

TEST(Hints, TheLetterHintRevealsTheFirstHiddenLetterOfARowNotYetFound) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd, ef gh, ijkl");
  w.prefs().SetInt("level", 300);
  w.prefs().SetInt("coin", 1000);
  w.Load("Game", 300);
  w.Spell("abcd");
  w.Spell("ijkl");
  // The three hints show e, f and g of "ef gh". The g is stored as "1,2", row 1 and cell 2,
  // although it is the fourth character of the answer.
  for (int i = 0; i < 3; ++i) w.manager().SearchLetter();
  // Only row 1 had hidden letters; its cells count the letters without the space.
  EXPECT_EQ(w.manager().save_letter, (std::vector<std::u16string>{u"1,0", u"1,1", u"1,2"}));
  EXPECT_TRUE(w.row(1).Revealed(2));
  EXPECT_FALSE(w.row(1).Revealed(3));
  EXPECT_FALSE(w.row(1).win);
  EXPECT_EQ(w.File("ListLetter"),
            "\xEF\xBB\xBF"
            "1,0\n1,1\n1,2\n");
  EXPECT_EQ(GameManager::coin, 1000 - 3 * 75);
}

TEST(Hints, WithNoHiddenLetterLeftTheLetterHintRevealsAndTakesNothing) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd, ef");
  w.prefs().SetInt("coin", 1000);
  w.Load("Game", 300);
  w.Spell("abcd");
  // "ef" has two letters, so two hints use it up and cost 150, leaving 850 for the third one to
  // leave untouched.
  for (int i = 0; i < 2; ++i) w.manager().SearchLetter();
  ASSERT_EQ(GameManager::coin, 850);
  w.manager().SearchLetter();
  EXPECT_EQ(GameManager::coin, 850);
  EXPECT_EQ(w.manager().save_letter.size(), 2u);
  EXPECT_FALSE(w.Find<ShopCoin>()->last_alarm.has_value());
  // Revealed letters do not find the row.
  EXPECT_FALSE(w.row(1).win);
}

TEST(Hints, TheWordHintMarksTheTilesOfTheFirstRowNotFoundThatAreStillOnTheBoard) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd, efghi, jk");
  w.prefs().SetInt("coin", 1000);
  w.Load("Game", 300);
  w.Spell("abcd");
  w.Tap(2);  // ef stays selected
  w.manager().SearchWord();
  // The tiles are "ab", "cd", "ef", "gh", "i" and "jk". With "abcd" found, row 1 is the first one
  // open, so tiles 2, 3 and 4 are marked and numbered 1, 2 and 3. The selected "ef" counts as
  // still on the board.
  for (size_t t = 0; t < w.board().gm.size(); ++t) {
    ItemWord& tile = w.tile(t);
    const bool marked = tile.search == 1;
    EXPECT_EQ(tile.gameObject().GetComponent<engine::Animator>()->enabled(), marked) << t;
    auto* number = tile.gameObject().child(1)->GetComponent<engine::Label>();
    EXPECT_EQ(number->enabled(), marked) << t;
    if (marked) {
      EXPECT_EQ(number->text(), std::to_string(tile.count_search));
    }
  }
  EXPECT_EQ(GameManager::coin, 850);
  // Once every row is found the hint marks nothing and still takes its coins.
  w.Spell("ghi");  // after the selected ef
  ASSERT_TRUE(w.row(1).win);
  w.Spell("jk");
  w.Frames(40);
  // With all three rows found, another 150 coins go: 850 becomes 700.
  w.manager().SearchWord();
  EXPECT_EQ(GameManager::coin, 700);
}

}  // namespace
}  // namespace velkora::test
