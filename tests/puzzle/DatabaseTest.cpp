// The level record: block choice, parsing, the two splits, bonus words, the authoring
// check, and levels the content does not have.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "puzzle/Database.h"
#include "puzzle/PuzzleWorld.h"
#include "puzzle/WinLevel.h"

namespace velkora::test {
namespace {

// Turns the game's UTF-16 strings into UTF-8, so that the tests can compare them with ordinary
// string literals.
std::vector<std::string> Utf8(const std::vector<std::u16string>& v) {
  std::vector<std::string> out;
  for (auto& s : v) out.push_back(text::ToUtf8(s));
  return out;
}

// The indices test the edge between two blocks, 99 and 100, and the two ends of the range: 0 and
// 1699, the last index that has a block. Each clue carries its own index, so a wrong block or a
// wrong place within it shows up as a wrong clue.
TEST(LevelDatabase, ReadsTheIssueOfTheLevelIndexFromItsBlock) {
  PuzzleWorld w;
  w.SetLevel(0, "c0, ab");
  w.SetLevel(99, "c99, ab");
  w.SetLevel(100, "c100, ab");
  w.SetLevel(1699, "c1699, ab");
  for (auto [index, clue] : std::vector<std::pair<int, std::string>>{
           {0, "c0"}, {99, "c99"}, {100, "c100"}, {1699, "c1699"}}) {
    w.Load("Game", index);
    EXPECT_EQ(text::ToUtf8(w.manager().Issue), clue) << "level index " << index;
    EXPECT_TRUE(w.Find<Database>()->available());
  }
}

TEST(LevelDatabase, ALevelWithoutContentIsNeverPartOrWonAndOffersTheWayHome) {
  PuzzleWorld w;
  w.SetLevel(100, "c100, ab");
  w.SetLevel(101, "  \n ");
  w.SetLevel(102, "a clue alone");
  w.SetLevel(103, "clue, abcdefghijklm, nopqrstuvwxyz");  // both too long to be cut
  // Each index fails in its own way: -1 is negative, 0 falls in an empty block, 101 is blank, 102
  // has a clue but no answers, 103 has only answers of 13 characters, which the fixed split cannot
  // cut, 150 lies past the entries of its block, and 1700 and 5000 have no block.
  for (int index : {-1, 0, 101, 102, 103, 150, 1700, 5000}) {
    w.Load("Game", index);
    auto* db = w.Find<Database>();
    EXPECT_FALSE(db->available()) << index;
    EXPECT_TRUE(db->panel_unavailable->activeSelf());
    EXPECT_FALSE(w.manager().gameObject().activeInHierarchy());
    EXPECT_TRUE(w.manager().Answer.empty());
    EXPECT_TRUE(w.manager().Horof.empty());
    EXPECT_TRUE(w.board().gm.empty());
    // A count left over from an earlier scene must not win a level that has no answers.
    GameManager::win = 3;
    w.Frames(2);
    EXPECT_FALSE(w.Find<WinLevel>()->panel_win_level->activeSelf());
    // No progress was stored, so opening such a level cannot move the player on.
    EXPECT_EQ(w.prefs().GetInt("level", 0), 0);
  }
  EXPECT_TRUE(w.Logged("level index 150 has no issue in its block"));
  EXPECT_TRUE(w.Logged("level index 0 has no answers"));  // the empty first block
  EXPECT_TRUE(w.Logged("level index 102 has no answers"));
  EXPECT_TRUE(w.Logged("level index 1700 has no block"));
  // The last index loaded was 5000, so Back is pressed while the notice of an unavailable level is
  // showing.
  w.engine().QueueInput({engine::InputEvent::Type::Back, {}, 0});
  w.Frames(1);
  EXPECT_EQ(w.scene().name(), "Menu");
}

// One answer and the pieces expected from it. `index` and `chalesh` choose the rule: the fixed
// table applies below 300, unless the level is a challenge.
struct SplitCase {
  int index;
  bool chalesh;
  std::string answer;
  std::vector<std::string> pieces;
};

TEST(LevelDatabase, CutsAnswersByTheFixedTableBelow300AndInPairsFrom300AndInChallenges) {
  // The pairs 19/20 and 299/300 test where the rule changes: "abc" stays whole at 19 and becomes
  // "a" and "bc" from 20, while "abcde" gives two pieces at 299 and three at 300. The challenge at
  // index 7 is cut in pairs although the index is low. A single character at index 50 yields no
  // piece at all.
  const std::vector<SplitCase> cases = {
      {19, false, "abc", {"abc"}},
      {20, false, "abc", {"a", "bc"}},
      {50, false, "a c", {"a", " c"}},  // a space is a character like any other
      {50, false, "ab", {"ab"}},
      {50, false, "a", {}},
      {299, false, "abcde", {"ab", "cde"}},
      {300, false, "abcde", {"ab", "cd", "e"}},
      {7, true, "abcde", {"ab", "cd", "e"}},
      {50, false, "abcdefg", {"ab", "cd", "efg"}},
      {50, false, "abcdefgh", {"ab", "cde", "fgh"}},
      {50, false, "abcdefghi", {"abc", "def", "ghi"}},
      {50, false, "abcdefghij", {"abc", "def", "ghij"}},
      {50, false, "abcdefghijk", {"ab", "cdef", "ghijk"}},
      {50, false, "abcdefghijkl", {"abc", "def", "ghi", "jkl"}},
      {400, false, "abcdefgh", {"ab", "cd", "ef", "gh"}},
  };
  // A world per case keeps the content of one case out of the next, as many of them share index
  // 50.
  for (const auto& c : cases) {
    PuzzleWorld w;
    w.SetLevel(c.index, "clue, " + c.answer, c.chalesh);
    w.Load(c.chalesh ? "Chalesh" : "Game", c.index);
    EXPECT_EQ(Utf8(w.manager().Horof), c.pieces) << c.answer << " at " << c.index;
    // The board holds one tile per piece, so an answer without pieces leaves it empty.
    EXPECT_EQ(w.board().gm.size(), c.pieces.size());
  }
}

TEST(LevelDatabase, NumbersThePiecesByAnswerAndLogsThePairSplitsRunningCount) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcde, xyz");
  w.Load("Game", 300);
  GameManager& m = w.manager();
  EXPECT_EQ(Utf8(m.Horof), (std::vector<std::string>{"ab", "cd", "e", "xy", "z"}));
  // `count_answer` holds the row each piece belongs to, counted from 0. `count_search` holds its
  // place within that answer, counted from 1 and starting again at "xy". The logged count below
  // runs on across both answers instead.
  EXPECT_EQ(m.count_answer, (std::vector<int>{0, 0, 0, 1, 1}));
  EXPECT_EQ(m.count_search, (std::vector<int>{1, 2, 3, 1, 2}));
  std::vector<std::string> counts;
  for (auto& l : w.TakeLog())
    if (l.size() == 2 && l[0] == 'a') counts.push_back(l);
  EXPECT_EQ(counts, (std::vector<std::string>{"a1", "a2", "a3", "a4", "a5"}));
}

TEST(LevelDatabase, TrimsAndKeepsTheFirstOfEqualAnswers) {
  PuzzleWorld w;
  // Answers differing in inner spaces or a zero-width non-joiner stay apart; trailing
  // separators give one empty answer.
  w.SetLevel(30, "\n  the clue ,  ab , ab,ab\t, c\u200cd, cd, a b, a  b,,");
  w.Load("Game", 30);
  EXPECT_EQ(text::ToUtf8(w.manager().Issue), "the clue");
  // The three spellings of "ab" become equal once trimmed, and one is kept, in the place of the
  // first.
  EXPECT_EQ(Utf8(w.manager().Answer),
            (std::vector<std::string>{"ab", "c\u200cd", "cd", "a b", "a  b", ""}));
  EXPECT_EQ(w.manager().count, 4);
}

TEST(LevelDatabase, LeavesOutAnswersTheFixedSplitCannotCutAndSaysSo) {
  PuzzleWorld w;
  w.SetLevel(50, "clue, abcdefghijklm, ab");
  w.SetLevel(350, "clue, abcdefghijklm, ab");
  w.Load("Game", 50);
  EXPECT_EQ(Utf8(w.manager().Answer), (std::vector<std::string>{"ab"}));
  EXPECT_EQ(Utf8(w.manager().Horof), (std::vector<std::string>{"ab"}));
  // The message counts levels from 1, so index 50 is reported as level 51.
  EXPECT_TRUE(w.Logged("answer too long for the fixed split, left out of level 51: abcdefghijklm"));
  // The authoring check reports every answer over ten characters of the block.
  EXPECT_TRUE(w.Logged("abcdefghijklm"));
  w.Load("Game", 350);
  EXPECT_EQ(w.manager().Answer.size(), 2u);
  // In pairs nothing is too long: 13 characters make six pairs and a single one, and "ab" adds the
  // eighth piece.
  EXPECT_EQ(w.manager().Horof.size(), 8u);
}

TEST(LevelDatabase, TheAuthoringCheckListsLongAnswersOnly) {
  PuzzleWorld w;
  w.SetLevel(0, "a clue longer than ten, abcdefghij, abcdefghijk");
  w.SetLevel(1, "clue,  abcdefghijkl  , abcdefghijk");
  // Loading index 0 checks the whole block, so the answers of index 1 are reported too.
  w.Load("Game", 0);
  // The filter also matches the answer of exactly ten characters, so listing it by mistake would
  // fail the comparison. The long clue is not listed, the padded answer appears trimmed, and
  // "abcdefghijk" appears once for each level that has it.
  std::vector<std::string> long_answers;
  for (auto& l : w.TakeLog())
    if (l.rfind("abcdefghij", 0) == 0) long_answers.push_back(l);
  EXPECT_EQ(long_answers, (std::vector<std::string>{"abcdefghijk", "abcdefghijkl", "abcdefghijk"}));
}

TEST(LevelDatabase, BonusWordsAreEveryWordFollowedByAComma) {
  // The comma ends a word, so "cd,dc" yields only "cd". Unlike answers, bonus words keep their
  // spaces, and empty or repeated ones are not dropped: ",," gives two empty words.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"cd,dc,", {"cd", "dc"}},     {"cd,", {"cd"}},  {"cd", {}}, {"cd,dc", {"cd"}},
      {" cd ,dc,", {" cd ", "dc"}}, {",,", {"", ""}}, {"", {}},
  };
  for (const auto& [entry, words] : cases) {
    PuzzleWorld w;
    w.SetLevel(3, "clue, abcd");
    w.SetBonus(3, entry);
    w.Load("Game", 3);
    EXPECT_EQ(Utf8(w.manager().Answer_Plass), words) << '"' << entry << '"';
  }
  // The challenges have a table of their own, and an index past a table's end has none.
  PuzzleWorld w;
  w.SetLevel(3, "clue, abcd", true);
  // Both tables get a different word at the same index, so reading the wrong one would give "cd".
  w.SetBonus(3, "cd,", false);
  w.SetBonus(3, "ab,", true);
  w.Load("Chalesh", 3);
  EXPECT_EQ(Utf8(w.manager().Answer_Plass), (std::vector<std::string>{"ab"}));
  // The bonus table of the ordinary levels was filled only up to index 3, so index 9 lies past its
  // end.
  w.SetLevel(9, "clue, abcd");
  w.Load("Game", 9);
  EXPECT_TRUE(w.manager().Answer_Plass.empty());
}

}  // namespace
}  // namespace velkora::test
