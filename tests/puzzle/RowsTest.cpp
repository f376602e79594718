// The answer rows: their layout in the strip, their cells, the reveal and the plate.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "puzzle/ImgAnswer.h"
#include "puzzle/PuzzleWorld.h"

namespace velkora::test {
namespace {

// Loads small levels and checks the answer rows cell by cell: where they lie, what is hidden, and
// when a found row counts. A LayoutCase pairs answer lengths with the expected row positions, in
// answer order. A row's ans and gm share indices for its letters, which is why the tests step
// through both together.
struct LayoutCase {
  std::vector<int> lengths;
  std::vector<engine::Vec2> positions;
};

// The x values behave as right edges, with 40 between two rows and each line centred on -272. For
// lengths 4 and 5 the widths are 166 and 208, 414 with the gap, so the first row is at -272 + 207
// = -65 and the second at -65 - 166 - 40 = -271. Lengths 6 and 7 make 13 characters and split,
// while 1, 2, 3 split because a line takes two answers.
TEST(AnswerRows, LineUpAtMostTwoAnswersAndTwelveCharactersALineCentredInTheStrip) {
  const std::vector<LayoutCase> cases = {
      {{4, 5, 6, 3}, {{-65, 0}, {-271, 0}, {-65, -60}, {-355, -60}}},
      {{7, 7, 5}, {{-126, 0}, {-2, -60}, {-334, -60}}},
      {{6, 6}, {{-2, 0}, {-292, 0}}},
      {{6, 7}, {{-147, 0}, {-126, -60}}},
      {{5}, {{-168, 0}}},
      {{1, 2, 3}, {{-191, 0}, {-271, 0}, {-210, -60}}},
  };
  for (const auto& c : cases) {
    PuzzleWorld w;
    std::string issue = "clue";
    // Each answer repeats its own letter, so the lengths are exact and no two answers are equal.
    for (size_t i = 0; i < c.lengths.size(); ++i)
      issue += ", " + std::string(static_cast<size_t>(c.lengths[i]), static_cast<char>('a' + i));
    w.SetLevel(300, issue);
    w.Load("Game", 300);
    auto& holder = *w.Find<InstantiateWord>();
    ASSERT_EQ(holder.gm.size(), c.lengths.size());
    for (size_t i = 0; i < c.lengths.size(); ++i) {
      const engine::Transform& t = holder.gm[i]->transform();
      EXPECT_EQ(t.local_position(), c.positions[i]) << "row " << i << " of " << issue;
      EXPECT_EQ(t.size().x, 42.0f * static_cast<float>(c.lengths[i]) - 2) << issue;
    }
  }
}

TEST(AnswerRows, HaveACellPerLetterLastLetterFirstAndAWidthThatCountsSpaces) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, ab cd");
  w.Load("Game", 300);
  InstantiationLetter& row = w.row(0);
  EXPECT_EQ(row.gameObject().transform().size().x, 208);
  EXPECT_EQ(row.ans, u"abcd");
  // The space counts in the width, 42 * 5 - 2 = 208, and in the size of gm, but the letters are
  // packed in front and leave the last entry null.
  ASSERT_EQ(row.gm.size(), 5u);
  EXPECT_EQ(row.gm[4], nullptr);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(row.gameObject().child(3 - k), row.gm[k]);
    auto* letter = row.gm[k]->child(0)->GetComponent<engine::Label>();
    EXPECT_EQ(letter->text(), std::string(1, "abcd"[k]));
    EXPECT_FALSE(letter->enabled());
  }
}

// A zero-width non-joiner keeps its place in the row, but shows no box, is never hidden
// and is never what a letter hint reveals.
TEST(AnswerRows, AZeroWidthNonJoinerCellIsNeverHiddenNorHinted) {
  PuzzleWorld w;
  // The escape takes exactly four hex digits, so the c and d after it are ordinary letters.
  w.SetLevel(300, "clue, ab\u200Ccd");
  w.prefs().SetInt("coin", 1000);
  w.Load("Game", 300);
  InstantiationLetter& row = w.row(0);
  ASSERT_EQ(row.ans.size(), 5u);
  EXPECT_EQ(row.gameObject().children().size(), 5u) << "the row keeps its width";
  EXPECT_TRUE(row.Revealed(2));
  EXPECT_FALSE(row.gm[2]->GetComponent<engine::Image>()->enabled());
  EXPECT_TRUE(row.gm[1]->GetComponent<engine::Image>()->enabled());
  // Four hints for four letters: one spent on the joiner would leave a letter hidden.
  for (int i = 0; i < 4; ++i) w.manager().SearchLetter();
  for (size_t k = 0; k < 5; ++k) EXPECT_TRUE(row.Revealed(k)) << k;
  EXPECT_EQ(w.prefs().GetInt("coin", 0), 1000 - 4 * 75);
  w.manager().SearchLetter();  // nothing left to reveal: nothing is taken
  EXPECT_EQ(w.prefs().GetInt("coin", 0), 1000 - 4 * 75);
}

TEST(AnswerRows, AFoundRowCountsOnceHalfASecondLaterAndShowsItsPlate) {
  PuzzleWorld w;
  // The second answer stays open, so one found row does not finish the level.
  w.SetLevel(300, "clue, ab cd, xy");
  w.Load("Game", 300);
  InstantiationLetter& row = w.row(0);
  row.ShowAnswer();
  row.ShowAnswer();
  EXPECT_TRUE(row.win);
  for (size_t k = 0; k < 4; ++k) EXPECT_TRUE(row.Revealed(k));
  w.Frames(29);
  EXPECT_EQ(GameManager::win, 0);
  EXPECT_EQ(row.plate(), nullptr);
  w.Frames(1);
  EXPECT_EQ(GameManager::win, 1);
  ASSERT_NE(row.plate(), nullptr);
  for (size_t k = 0; k < 4; ++k) EXPECT_FALSE(row.gm[k]->activeSelf());
  // The plate exists on the frame the row counts, but its size is checked one frame later.
  w.Frames(1);
  EXPECT_EQ(row.plate()->transform().size(), (engine::Vec2{208, ImgAnswer::kHeight}));
  EXPECT_EQ(row.plate()->child(0)->GetComponent<engine::Label>()->text(), "ab cd");
  w.Frames(60);
  EXPECT_EQ(GameManager::win, 1);
}

}  // namespace
}  // namespace velkora::test
