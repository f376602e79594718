/*
 * Runs ContentCheck over small content folders and looks for parts of the findings it returns. A
 * Fixture writes a nine-entry dictionary and the case's own files, runs the check once in its
 * constructor and keeps the findings, so a test only asks what was reported and of which kind.
 * Content that must be refused goes through FaultTable; content that may draw a warning but no
 * error goes through WarningTable, which can also demand that a certain warning is absent. Single
 * tests cover a folder without errors, the length warning, the fix run that rewrites files, and a
 * missing dictionary.
 */
#include <gtest/gtest.h>

#include <map>

#include "ContentCheck.h"
#include "content/ContentFolder.h"

namespace velkora::tools {
namespace {

using test::ContentFolder;

// The fixtures' whole dictionary, in hunspell form.
const char* kDictionary = "9\nسیب/A\nانار\nموز\nهلو\nگیلاس\nبادام\nانگور\nخرمالو\nتوت فرنگی\n";

// The level used where the fault lies elsewhere: a clue, then answers of 3, 4 and 3 letters, all
// in kDictionary. It raises no error, but it can raise warnings: سیب is a single tile in the first
// 20 levels, so a test built on it cannot demand an empty list of findings.
const char* kGoodLevel = "میوه, سیب, انار, موز";

using Files = std::map<std::string, std::string>;

// The order is fixed: all files first, then one run. Writing to `folder` afterwards changes
// nothing in `findings`.
struct Fixture {
  // A member, so that a test can read back the files a fix run has rewritten.
  ContentFolder folder;
  std::vector<Finding> findings;

  explicit Fixture(const Files& files, bool fix = false) {
    // Written for every case, so an answer outside these nine entries needs a line in allow.txt or
    // is an error. The entry سیب/A carries an affix flag, yet plain سیب counts as a known word.
    folder.Write("fa.dic", kDictionary);
    for (const auto& [name, text] : files) folder.Write(name, text);
    // `fix` lets the run change the files in the folder; without it an Arabic yeh or kaf in a
    // level is an error, as the ArabicYeh and ArabicKaf cases expect.
    findings = ContentCheck(folder.Dir(), {fix, folder.Dir() / "fa.dic"}).Run();
  }

  // Streamed into the assertions, where googletest evaluates it only on failure, so the log shows
  // what was found instead.
  std::string Report() const {
    std::string s;
    for (const Finding& f : findings) s += f.Line() + "\n";
    return s;
  }

  // One finding must match in both kind and text: an expected error that turns into a warning
  // fails the test, and so does a wrong level number in `part`. An empty `part` matches any
  // finding of that kind, so callers with optional text have to check for that first.
  bool Has(Finding::Kind kind, const std::string& part) const {
    for (const Finding& f : findings) {
      if (f.kind == kind && f.Line().find(part) != std::string::npos) return true;
    }
    return false;
  }
};

TEST(ContentCheck, CleanFolderHasNoErrors) {
  // Line N of bonus.txt belongs to level N, so the blank first line gives level 1 no bonus words
  // and the phrase گیلاس هلو goes to level 2, which has the two words only as separate answers.
  // The three clues differ because a clue used twice is an error, even across scenes.
  Fixture f(Files{{"game/level_1.txt",
                   std::string(kGoodLevel) + ":\nمیوه‌های دیگر, هلو, گیلاس\n"},
                  {"game/bonus.txt", "\nگیلاس هلو,\n"},  // not an answer of level 1
                  {"chalesh/level_1.txt", "میوه‌های زمستانی, انگور, بادام, خرمالو"},
                  {"allow.txt", "توت فرنگی\tcompound\n"},
                  {"stoplist.txt", "# word, tab, class\nکشک\tvulgar\n"}});
  EXPECT_FALSE(ContentCheck::HasErrors(f.findings)) << f.Report();
  // توت فرنگی is in kDictionary, so its allow.txt line is needless. The reason matters here: a
  // word listed as a proper name gets no such warning, see NameTheDictionaryHas.
  EXPECT_TRUE(f.Has(Finding::Kind::kWarning, "\"توت فرنگی\" is already in the dictionary"))
      << f.Report();
}

struct FaultCase {
  // Becomes the end of the googletest name, so it must be unique in its table and hold only
  // letters, digits and underscores.
  const char* name;
  Files files;
  std::string expected;  ///< part of the error line
};

class FaultTable : public ::testing::TestWithParam<FaultCase> {};

// Other errors may come along: made-up answers such as بادامبا are missing from the dictionary as
// well. A case therefore asks only that its own fragment is among the errors, not that it stands
// alone.
TEST_P(FaultTable, IsReportedWithFileAndLevel) {
  Fixture f(GetParam().files);
  EXPECT_TRUE(ContentCheck::HasErrors(f.findings));
  EXPECT_TRUE(f.Has(Finding::Kind::kError, GetParam().expected)) << f.Report();
}

// Puts nothing between the copies, so a separator has to be part of `s`. 41 copies of a word with
// its comma make a bonus line that is one word over the cap of 40 and still ends in the required
// comma.
std::string Times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Puts ':' only between levels. A colon after the last one would open one more, empty level, which
// is an error of its own.
std::string Repeat(const std::string& issue, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (i ? ":" : "") + issue;
  return s;
}

// Level numbers run on across files: level_2.txt begins at 101, so in TrailingColon the empty
// piece after the first level is level 102, index 101. In TooManyTiles a 5-letter answer makes 3
// tiles and a 7-letter one 4; such a pair fills a 12-character line, and 6 lines of 7 tiles give
// 42. An answer that repeats a whole word of the clue is an error, and so is one inside a clue
// word; the looser matches that only warn are in the Warnings table.
INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTable,
    ::testing::Values(
        FaultCase{"EmptyClue",
                  {{"game/level_1.txt", " , سیب, انار"}},
                  "game/level_1.txt: level 1 (index 0): has an empty clue"},
        FaultCase{"NoAnswers",
                  {{"game/level_1.txt", std::string(kGoodLevel) + ":میوه"}},
                  "level 2 (index 1): has no ','"},
        FaultCase{"TrailingColon",
                  {{"game/level_2.txt", std::string(kGoodLevel) + ":\n"}},
                  "level 102 (index 101): is empty"},
        FaultCase{"TrailingComma",
                  {{"game/level_1.txt", std::string(kGoodLevel) + ","}},
                  "has an empty answer"},
        FaultCase{"ShortAnswer", {{"game/level_1.txt", "میوه, سیب, س"}}, "\"س\" has 1 characters"},
        FaultCase{
            "LongAnswer", {{"game/level_1.txt", "میوه, سیب, انارانارانارا"}}, "has 13 characters"},
        FaultCase{
            "Duplicate", {{"game/level_1.txt", "میوه, سیب, انار, سیب "}}, "\"سیب\" is given twice"},
        FaultCase{"ArabicYeh", {{"game/level_1.txt", "میوه, سيب"}}, "Arabic yeh (U+064A)"},
        FaultCase{"ArabicKaf",
                  {{"chalesh/level_1.txt", "میوه, سیب, كشمش"}},
                  "chalesh/level_1.txt: challenge 1 (index 0): \"كشمش\": Arabic kaf"},
        FaultCase{"LatinLetter",
                  {{"game/level_1.txt", "میوه, سیب, kiwi"}},
                  "U+006B is not a Persian letter"},
        FaultCase{
            "Digit", {{"game/level_1.txt", "میوه, سیب, ۲سیب"}}, "U+06F2 is not a Persian letter"},
        FaultCase{"EdgeZwnj",
                  {{"game/level_1.txt", "میوه, سیب, انار\u200C"}},
                  "starts or ends with a ZWNJ"},
        FaultCase{"NotInDictionary",
                  {{"game/level_1.txt", "میوه, سیب, کیوی"}},
                  "\"کیوی\" is neither in the dictionary nor in allow.txt"},
        FaultCase{
            "AllowLineWithoutReason", {{"allow.txt", "کیوی\n"}}, "allow.txt: line 1: no reason"},
        FaultCase{
            "BonusHoldsAnswer",
            {{"game/level_1.txt", kGoodLevel}, {"game/bonus.txt", "هلو,موز,\n"}},
            "game/bonus.txt: line 1: \"موز\" is an answer of game/level_1.txt: level 1 (index 0)"},
        FaultCase{"BonusWithoutFinalComma",
                  {{"game/level_1.txt", kGoodLevel}, {"game/bonus.txt", "هلو,گیلاس\n"}},
                  "does not end with ','"},
        FaultCase{
            "TooManyLines",  // seven answers of seven letters: one per line
            {{"game/level_1.txt", "میوه,سیبسیبس,انارانا,بادامبا,انگوران,خرمالوخ,گیلاسگی,هلوهلوه"}},
            "needs 7 lines of answers"},
        FaultCase{"TooManyTiles",  // pairs of 5 + 7 letters: 12 answers, 6 lines, 42 tiles
                  {{"chalesh/level_1.txt",
                    "میوه,سیبسی,انارانا,هلوهل,انگوران,موزمو,بادامبا,گیلاس,خرمالوخ,انگور,سیبسیبس,"
                    "بادام,هلوهلوه"}},
                  "gives 42 tiles; the board holds 30"},
        FaultCase{"MoreThanHundredLevels",
                  {{"game/level_1.txt", Repeat(kGoodLevel, 101)}},
                  "level 101 (index 100): is past the 100 levels of its block"},
        FaultCase{"BrokenSettings", {{"settings.json", "{"}}, "settings.json: not a JSON object"},
        FaultCase{"BadAdKey",
                  {{"settings.json", R"({"tapsell_key":"short"})"}},
                  "tapsell_key must be 70 lowercase letters"},
        FaultCase{"ClueWordAsAnswer",  // the clue's words are cut at the ZWNJ too
                  {{"game/level_1.txt", "سیب‌های سرخ, سیب, موز, هلو"}},
                  "level 1 (index 0): \"سیب\" repeats the clue's word \"سیب\""},
        FaultCase{"ClueWordInsideAnswer",
                  {{"game/level_1.txt", "خوراکی‌های شیر, موز, شیر برنج, هلو"}},
                  "\"شیر برنج\" repeats the clue's word \"شیر\""},
        FaultCase{"AnswerInsideClueWord",
                  {{"game/level_1.txt", "اجزای انارستان, انار, موز, هلو"}},
                  "\"انار\" is inside the clue's word \"انارستان\""},
        FaultCase{"SingularOfClueWord",
                  {{"game/level_1.txt", "درختان باغ, درخت, موز, هلو"}},
                  "\"درخت\" repeats the clue's word \"درخت\""},
        FaultCase{"PrefixInWholeTiles",  // pairs: ان ار | ان ار ان گو ر
                  {{"chalesh/level_1.txt", "میوه, انار, انارانگور, هلو"}},
                  "challenge 1 (index 0): \"انار\" is spelt by the first tiles of \"انارانگور\""},
        FaultCase{"TileIsAnAnswer",
                  {{"chalesh/level_1.txt", "میوه, ار, سیب, انار"}},
                  "the tile \"ار\" of \"انار\" is an answer by itself"},
        FaultCase{"SameClueAcrossScenes",
                  {{"game/level_1.txt", kGoodLevel}, {"chalesh/level_1.txt", "میوه, هلو, گیلاس"}},
                  "challenge 1 (index 0): the clue \"میوه\" is already the clue of level 1"},
        FaultCase{"SameClueWithOtherAnswers",
                  {{"game/level_1.txt", std::string(kGoodLevel) + ":میوه, هلو, گیلاس, بادام"}},
                  "level 2 (index 1): the clue \"میوه\" is already the clue of level 1"},
        FaultCase{"AnswerOnStoplist",
                  {{"game/level_1.txt", kGoodLevel}, {"stoplist.txt", "موز\tinsult\n"}},
                  "level 1 (index 0): \"موز\" is on the stoplist (insult)"},
        FaultCase{"BonusWordOnStoplist",
                  {{"game/level_1.txt", kGoodLevel},
                   {"game/bonus.txt", "هلو,گیلاس,\n"},
                   {"stoplist.txt", "گیلاس\talcohol\n"}},
                  "game/bonus.txt: line 1: \"گیلاس\" is on the stoplist (alcohol)"},
        FaultCase{"EzafeWrittenWithYeh",
                  {{"game/level_1.txt", "بچه‌ی میوه, سیب, انار, موز"}},
                  "level 1 (index 0): clue: \"بچه‌ی میوه\": write the ezafe after a silent ه as هٔ"},
        FaultCase{"BonusWordNotCommon",
                  {{"game/level_1.txt", kGoodLevel},
                   {"game/bonus.txt", "هلو,گیلاس,\n"},
                   {"words.txt", "هلو\t5\n"}},
                  "game/bonus.txt: line 1: \"گیلاس\" is not in words.txt (run bonus)"},
        FaultCase{"BonusOverTheCap",
                  {{"game/level_1.txt", kGoodLevel},
                   {"game/bonus.txt", Times("هلو,", 41) + "\n"},
                   {"words.txt", "هلو\t5\n"}},
                  "game/bonus.txt: line 1: has more than 40 words"},
        FaultCase{"StoplistWithoutClass",
                  {{"stoplist.txt", "هلو\tfunny\n"}},
                  "stoplist.txt: line 1: class \"funny\" is none of"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentCheck, OverTenCharactersIsOnlyAWarning) {
  // 12 letters lie between the two limits: over 10 is a warning, 13 is an error (LongAnswer). The
  // word is not in the dictionary, so without its allow.txt line the run would report an error.
  Fixture f(Files{{"game/level_1.txt", "میوه, سیب, انارانارانار"},
                  {"allow.txt", "انارانارانار\tlong on purpose\n"}});
  EXPECT_FALSE(ContentCheck::HasErrors(f.findings)) << f.Report();
  EXPECT_TRUE(f.Has(Finding::Kind::kWarning, "has 12 characters (over 10)")) << f.Report();
}

TEST(ContentCheck, FixRewritesArabicLettersInPlace) {
  // The level file holds two Arabic yehs, one in the clue and one in the first answer; the bonus
  // file holds two Arabic kafs.
  Fixture f(Files{{"game/level_1.txt", "ميوه, سيب, انار"}, {"game/bonus.txt", "كشك,\n"}},
            /*fix=*/true);
  // No error remains, so the findings describe the text after the rewrite, not as it was first
  // read.
  EXPECT_FALSE(ContentCheck::HasErrors(f.findings)) << f.Report();
  // The exact comparison also shows that separators and spacing stay as they were.
  EXPECT_EQ(f.folder.Read("game/level_1.txt"), "میوه, سیب, انار");
  EXPECT_EQ(f.folder.Read("game/bonus.txt"), "کشک,\n");
  // The note says 2 and not 4, so it does not add up the letters of both files.
  EXPECT_TRUE(f.Has(Finding::Kind::kNote, "rewrote 2 Arabic letters"));
}

// Some cases come in pairs on either side of a limit: level 20 fills `expected`, level 21 fills
// `absent`.
struct WarningCase {
  const char* name;
  Files files;
  std::string expected;  ///< part of the warning line; empty: no warning of `absent`
  std::string absent;    ///< part of a warning that must not be there
};

class WarningTable : public ::testing::TestWithParam<WarningCase> {};

TEST_P(WarningTable, IsOnlyAWarning) {
  Fixture f(GetParam().files);
  // Needed for `absent` too: "repeats the clue's word" is an error in FaultTable, while the search
  // below looks at warnings only, so this line is what catches it for QuotedChunkIsTheTheme.
  EXPECT_FALSE(ContentCheck::HasErrors(f.findings)) << f.Report();
  if (!GetParam().expected.empty()) {
    EXPECT_TRUE(f.Has(Finding::Kind::kWarning, GetParam().expected)) << f.Report();
  }
  // Without this guard an empty `absent` would match any warning at all and fail the cases that
  // expect one.
  if (!GetParam().absent.empty()) {
    EXPECT_FALSE(f.Has(Finding::Kind::kWarning, GetParam().absent)) << f.Report();
  }
}

// Filler levels of dictionary words; their clues differ, their answers repeat (a warning).
std::string Levels(int from, int to) {
  std::string s;
  // The number keeps the clues apart, since a repeated clue is an error. Each level ends in a
  // colon, so the caller has to append a last level or the file ends in an empty one.
  for (int i = from; i <= to; ++i) s += "میوه " + std::to_string(i) + ", هلو, گیلاس:\n";
  return s;
}

// Level 1, 98 fillers and one more make 100 levels, so سیب returns 99 levels later and warns; at
// the start of level_2.txt it is level 101, exactly 100 later, and does not. Likewise Levels(1,
// 19) puts the tested level at 20 and Levels(1, 20) at 21. In ContainedOffTheTiles سیب splits into
// سی and ب, but سیبانار begins with سی and با: the second tiles differ, so the shared letters only
// warn, unlike PrefixInWholeTiles. A clue word quoted in « » may recur in the answers.
INSTANTIATE_TEST_SUITE_P(
    Warnings, WarningTable,
    ::testing::Values(
        WarningCase{"AnswerAgainWithin100",  // levels 1 and 100
                    {{"game/level_1.txt", "میوه, سیب, انار, موز:" + Levels(2, 99) + "باغ, سیب, هلو"}},
                    "level 100 (index 99): \"سیب\" was an answer of level 1, fewer than 100",
                    ""},
        WarningCase{"AnswerAgainAfter100",  // levels 1 and 101
                    {{"game/level_1.txt", "میوه, سیب, انار, موز:" + Levels(2, 99) + "میوه 100, هلو, موز"},
                     {"game/level_2.txt", "باغ, سیب, گیلاس"}},
                    "",
                    "\"سیب\" was an answer"},
        WarningCase{"ThreeProperNames",
                    {{"game/level_1.txt", "شهرها, تبریز, شیراز, یزد, سیب"},
                     {"allow.txt",
                      "تبریز\tproper name: city\nشیراز\tproper name: city\nیزد\tproper name: city\n"}},
                    "level 1 (index 0): has 3 proper names",
                    ""},
        WarningCase{"NameTheDictionaryHas",  // listed to be counted, not warned
                    {{"game/level_1.txt", "میوه, سیب, انار, موز"}, {"allow.txt", "انار\tproper name: test\n"}},
                    "",
                    "already in the dictionary"},
        WarningCase{"SingleTileInLevel20",  // three letters are one tile below level 21
                    {{"game/level_1.txt", Levels(1, 19) + "میوه, سیب, انار, موز"}},
                    "level 20 (index 19): \"سیب\" is a single tile",
                    ""},
        WarningCase{"NoSingleTileFromLevel21",
                    {{"game/level_1.txt", Levels(1, 20) + "میوه, سیب, انار, موز"}},
                    "",
                    "level 21 (index 20): \"سیب\" is a single tile"},
        WarningCase{"ContainedOffTheTiles",  // pairs: سی ب | سی با نا ر
                    {{"chalesh/level_1.txt", "میوه, سیب, سیبانار, هلو"},
                     {"allow.txt", "سیبانار\tcompound\n"}},
                    "\"سیب\" is inside \"سیبانار\"",
                    ""},
        WarningCase{"AnswerHoldsAClueWord",
                    {{"game/level_1.txt", "ابزار برق, سیب, اره برقی, موز"},
                     {"allow.txt", "اره برقی\tcompound\n"}},
                    "\"اره برقی\" holds the clue's word \"برق\"",
                    ""},
        WarningCase{"QuotedChunkIsTheTheme",
                    {{"chalesh/level_1.txt", "واژه‌هایی که با «انار» آغاز می‌شوند, انارک, انارستان"},
                     {"allow.txt", "انارک\tproper name: town\nانارستان\tcompound\n"}},
                    "",
                    "repeats the clue's word"}),
    [](const auto& info) { return std::string(info.param.name); });

// Calls ContentCheck directly because Fixture always writes fa.dic. The level is a good one, so
// the absent dictionary is the only fault in the folder.
TEST(ContentCheck, MissingDictionaryIsAnError) {
  ContentFolder folder;
  folder.Write("game/level_1.txt", kGoodLevel);
  std::vector<Finding> findings =
      ContentCheck(folder.Dir(), {false, folder.Dir() / "none.dic"}).Run();
  EXPECT_TRUE(ContentCheck::HasErrors(findings));
}

}  // namespace
}  // namespace velkora::tools
