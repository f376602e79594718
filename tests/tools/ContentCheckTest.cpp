#include <gtest/gtest.h>

#include <map>

#include "ContentCheck.h"
#include "content/ContentFolder.h"

namespace velkora::tools {
namespace {

using test::ContentFolder;

// The fixtures' whole dictionary, in hunspell form.
const char* kDictionary = "9\nسیب/A\nانار\nموز\nهلو\nگیلاس\nبادام\nانگور\nخرمالو\nتوت فرنگی\n";

const char* kGoodLevel = "میوه, سیب, انار, موز";

using Files = std::map<std::string, std::string>;

struct Fixture {
  ContentFolder folder;
  std::vector<Finding> findings;

  explicit Fixture(const Files& files, bool fix = false) {
    folder.Write("fa.dic", kDictionary);
    for (const auto& [name, text] : files) folder.Write(name, text);
    findings = ContentCheck(folder.Dir(), {fix, folder.Dir() / "fa.dic"}).Run();
  }

  std::string Report() const {
    std::string s;
    for (const Finding& f : findings) s += f.Line() + "\n";
    return s;
  }

  bool Has(Finding::Kind kind, const std::string& part) const {
    for (const Finding& f : findings) {
      if (f.kind == kind && f.Line().find(part) != std::string::npos) return true;
    }
    return false;
  }
};

TEST(ContentCheck, CleanFolderHasNoErrors) {
  Fixture f(Files{{"game/level_1.txt",
                   std::string(kGoodLevel) + ":\nمیوه‌های دیگر, هلو, گیلاس\n"},
                  {"game/bonus.txt", "\nگیلاس هلو,\n"},  // not an answer of level 1
                  {"chalesh/level_1.txt", "میوه, انگور, بادام, خرمالو"},
                  {"allow.txt", "توت فرنگی\tcompound\n"}});
  EXPECT_FALSE(ContentCheck::HasErrors(f.findings)) << f.Report();
  EXPECT_TRUE(f.Has(Finding::Kind::kWarning, "\"توت فرنگی\" is already in the dictionary"))
      << f.Report();
}

struct FaultCase {
  const char* name;
  Files files;
  std::string expected;  ///< part of the error line
};

class FaultTable : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultTable, IsReportedWithFileAndLevel) {
  Fixture f(GetParam().files);
  EXPECT_TRUE(ContentCheck::HasErrors(f.findings));
  EXPECT_TRUE(f.Has(Finding::Kind::kError, GetParam().expected)) << f.Report();
}

std::string Repeat(const std::string& issue, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (i ? ":" : "") + issue;
  return s;
}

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
                  "tapsell_key must be 70 lowercase letters"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentCheck, OverTenCharactersIsOnlyAWarning) {
  Fixture f(Files{{"game/level_1.txt", "میوه, سیب, انارانارانار"},
                  {"allow.txt", "انارانارانار\tlong on purpose\n"}});
  EXPECT_FALSE(ContentCheck::HasErrors(f.findings)) << f.Report();
  EXPECT_TRUE(f.Has(Finding::Kind::kWarning, "has 12 characters (over 10)")) << f.Report();
}

TEST(ContentCheck, FixRewritesArabicLettersInPlace) {
  Fixture f(Files{{"game/level_1.txt", "ميوه, سيب, انار"}, {"game/bonus.txt", "كشك,\n"}},
            /*fix=*/true);
  EXPECT_FALSE(ContentCheck::HasErrors(f.findings)) << f.Report();
  EXPECT_EQ(f.folder.Read("game/level_1.txt"), "میوه, سیب, انار");
  EXPECT_EQ(f.folder.Read("game/bonus.txt"), "کشک,\n");
  EXPECT_TRUE(f.Has(Finding::Kind::kNote, "rewrote 2 Arabic letters"));
}

TEST(ContentCheck, SameClueWithSameAnswersIsFlagged) {
  Fixture f(Files{{"game/level_1.txt",
                   "میوه, سیب, انار, موز:\nمیوه, موز, سیب, هلو:\nمیوه, هلو, گیلاس, بادام"}});
  EXPECT_TRUE(f.Has(Finding::Kind::kWarning, "level 2 (index 1): repeats 2 answers of level 1"))
      << f.Report();
  EXPECT_FALSE(f.Has(Finding::Kind::kWarning, "level 3 (index 2): repeats")) << f.Report();
}

TEST(ContentCheck, MissingDictionaryIsAnError) {
  ContentFolder folder;
  folder.Write("game/level_1.txt", kGoodLevel);
  std::vector<Finding> findings =
      ContentCheck(folder.Dir(), {false, folder.Dir() / "none.dic"}).Run();
  EXPECT_TRUE(ContentCheck::HasErrors(findings));
}

}  // namespace
}  // namespace velkora::tools
