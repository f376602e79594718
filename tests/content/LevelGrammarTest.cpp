/*
 * Pins down the text rules of levels: how an answer is cut into pieces, how a block splits into
 * issues, how an issue yields a clue and answers, and which bonus words an entry holds. Tables of
 * cases run through one parameterised test per rule, and single tests cover the limits between
 * them. Lengths count UTF-16 units, so spaces and zero-width non-joiners count like letters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LevelGrammar.h"

namespace velkora::content {
namespace {

std::vector<size_t> Lengths(const std::vector<std::u16string>& pieces) {
  std::vector<size_t> out;
  for (const auto& p : pieces) out.push_back(p.size());
  return out;
}

// Joining the pieces again shows a lost, repeated or reordered letter, which the lengths alone
// would not.
std::u16string Concat(const std::vector<std::u16string>& pieces) {
  std::u16string s;
  for (const auto& p : pieces) s += p;
  return s;
}

// Distinct letters so that a piece taken from the wrong place shows.
const std::u16string kLetters = u"ابپتثجچحخدذر";

// One answer length at one level, with the piece lengths expected in order. The answer is cut from
// kLetters, so length can be 12 at most; substr would silently shorten a larger one.
struct SplitCase {
  int level;
  bool chalesh;
  size_t length;
  std::vector<size_t> pieces;
};

class SplitTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTable, CutsAnswerIntoPiecesThatJoinBack) {
  const SplitCase& c = GetParam();
  std::u16string answer = kLetters.substr(0, c.length);
  std::vector<std::u16string> pieces = Pieces(answer, c.level, c.chalesh);
  EXPECT_EQ(Lengths(pieces), c.pieces);
  // No pieces means the answer cannot be split, as with fixed lengths 0 and 1, so there is nothing
  // to join back.
  if (!pieces.empty()) {
    EXPECT_EQ(Concat(pieces), answer);
  }
}

// Below level 300 each length has its own fixed cut. Length 3 also depends on the level: one whole
// piece at level 19, but 1 and 2 from level 20.
INSTANTIATE_TEST_SUITE_P(
    Fixed, SplitTable,
    ::testing::Values(SplitCase{19, false, 2, {2}}, SplitCase{19, false, 3, {3}},
                      SplitCase{20, false, 3, {1, 2}}, SplitCase{299, false, 3, {1, 2}},
                      SplitCase{0, false, 4, {2, 2}}, SplitCase{0, false, 5, {2, 3}},
                      SplitCase{0, false, 6, {2, 2, 2}}, SplitCase{0, false, 7, {2, 2, 3}},
                      SplitCase{20, false, 8, {2, 3, 3}}, SplitCase{20, false, 9, {3, 3, 3}},
                      SplitCase{20, false, 10, {3, 3, 4}}, SplitCase{299, false, 11, {2, 4, 5}},
                      SplitCase{299, false, 12, {3, 3, 3, 3}}, SplitCase{0, false, 0, {}},
                      SplitCase{0, false, 1, {}}));

// From level 300, and at any level of a challenge, letters go in twos and an odd one left over
// forms the last piece: 5 gives 2, 2, 1.
INSTANTIATE_TEST_SUITE_P(
    Pair, SplitTable,
    ::testing::Values(SplitCase{300, false, 3, {2, 1}}, SplitCase{300, false, 5, {2, 2, 1}},
                      SplitCase{300, false, 8, {2, 2, 2, 2}},
                      SplitCase{1699, false, 12, {2, 2, 2, 2, 2, 2}}, SplitCase{300, false, 1, {1}},
                      SplitCase{300, false, 0, {}}, SplitCase{0, true, 3, {2, 1}},
                      SplitCase{19, true, 4, {2, 2}}));

// The fixed cuts end at 12 letters, while pairs go on: 13 letters give six pairs and a single, 7
// pieces.
TEST(FixedSplit, ThirteenCharactersAndMoreGiveNoPiece) {
  EXPECT_TRUE(FixedSplit(std::u16string(13, u'ب'), 50).empty());
  EXPECT_EQ(PairSplit(std::u16string(13, u'ب')).size(), 7u);
}

TEST(UsesPairSplit, FromLevel300AndInEveryChallenge) {
  EXPECT_FALSE(UsesPairSplit(299, false));
  EXPECT_TRUE(UsesPairSplit(300, false));
  EXPECT_TRUE(UsesPairSplit(0, true));
  EXPECT_FALSE(UsesPairSplit(-1, false));
}

TEST(Pieces, SpaceAndZwnjStayInThePieces) {
  // The space is the third of seven units, so the 2, 2, 3 cut puts it at the head of the second
  // piece.
  EXPECT_EQ(FixedSplit(u"آب میوه", 30), (std::vector<std::u16string>{u"آب", u" م", u"یوه"}));
  EXPECT_EQ(PairSplit(u"می\u200Cرود"), (std::vector<std::u16string>{u"می", u"\u200Cر", u"ود"}));
}

// A colon at the end still opens a last, empty issue, and two in a row enclose one; empty issues
// are not skipped.
TEST(SplitIssues, EverySeparatorCounts) {
  EXPECT_EQ(SplitIssues(u"a:b"), (std::vector<std::u16string>{u"a", u"b"}));
  EXPECT_EQ(SplitIssues(u"a:b:"), (std::vector<std::u16string>{u"a", u"b", u""}));
  EXPECT_EQ(SplitIssues(u"a::b").size(), 3u);
}

struct IssueCase {
  // Becomes part of the test's name, so it must be unique in the table and use only ASCII letters,
  // digits and underscores.
  const char* name;
  std::u16string text;
  std::u16string clue;
  std::vector<std::u16string> answers;
};

class IssueTable : public ::testing::TestWithParam<IssueCase> {};

TEST_P(IssueTable, Parses) {
  Issue issue = ParseIssue(GetParam().text);
  EXPECT_EQ(issue.clue, GetParam().clue);
  EXPECT_EQ(issue.answers, GetParam().answers);
}

// Trimming comes before the duplicate check, so a word after a no-break space equals the plain
// one. Empty answers are also merged: three trailing commas leave three empty elements, of which
// the first stays.
INSTANTIATE_TEST_SUITE_P(
    Grammar, IssueTable,
    ::testing::Values(IssueCase{"TrimsAndDeDuplicatesKeepingFirst",
                                u"\n میوه ,انار, سیب\t,\u00A0انار \r\n",
                                u"میوه",
                                {u"انار", u"سیب"}},
                      IssueCase{"ZwnjAndInnerSpacesStayDistinct",
                                u"c,می\u200Cروم,میروم,آب میوه,آب  میوه",
                                u"c",
                                {u"می\u200Cروم", u"میروم", u"آب میوه", u"آب  میوه"}},
                      IssueCase{"TrailingCommaGivesOneEmptyAnswer", u"c,اب,", u"c", {u"اب", u""}},
                      IssueCase{"SeveralTrailingCommasStillOne", u"c,اب,,,", u"c", {u"اب", u""}},
                      IssueCase{"ArabicCommaIsNoSeparator", u"c,الف\u060Cب", u"c", {u"الف\u060Cب"}},
                      IssueCase{"NoCommaNoAnswers", u" تنها ", u"تنها", {}},
                      IssueCase{"EmptyIssue", u"", u"", {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BonusCase {
  std::u16string entry;
  std::vector<std::u16string> words;
};

class BonusTable : public ::testing::TestWithParam<BonusCase> {};

// A bonus word counts only if a comma follows it, since the element after the last comma is
// dropped. An entry with two commas in a row at its end therefore keeps one empty word, and spaces
// around words remain.
TEST_P(BonusTable, AllButTheLastElementUntrimmed) {
  EXPECT_EQ(BonusWords(GetParam().entry), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Entries, BonusTable,
                         ::testing::Values(BonusCase{u"", {}}, BonusCase{u"اب", {}},
                                           BonusCase{u"اب,", {u"اب"}}, BonusCase{u"اب,دل", {u"اب"}},
                                           BonusCase{u" اب,دل ,", {u" اب", u"دل "}},
                                           BonusCase{u"اب,,", {u"اب", u""}}));

}  // namespace
}  // namespace velkora::content
