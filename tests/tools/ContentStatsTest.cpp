#include <gtest/gtest.h>

#include <sstream>

#include "ContentStats.h"
#include "content/ContentFolder.h"

namespace velkora::tools {
namespace {

TEST(ContentStats, OneLinePerBlockWithRareWordsAndNames) {
  test::ContentFolder folder;
  // Block 1: 2 levels, 5 answers of 3, 4, 3, 3, 5 letters; block 2: one level.
  folder.Write("game/level_1.txt", "میوه, سیب, انار, موز:\nشهرها, یزد, تبریز");
  folder.Write("game/level_2.txt", "میوه‌های دیگر, گیلاس, خرمالو");
  folder.Write("allow.txt", "یزد\tproper name: city\nتبریز\tproper name: city\n");
  folder.Write("words.txt", "سیب\nانار\nگیلاس\n");  // موز and خرمالو are rare here
  std::ostringstream out;
  ContentStats::Print(folder.Dir(), false, out);
  const std::string s = out.str();
  // levels, answers per level, mean length, tiles per level (fixed split), rare, names
  EXPECT_NE(s.find("    1 (1-100): 2, 2.50, 3.60, 3.50, 20.0%, 40.0%\n"), std::string::npos) << s;
  EXPECT_NE(s.find("    2 (101-200): 1, 2.00, 5.50, 5.00, 50.0%, 0.0%\n"), std::string::npos) << s;
}

TEST(ContentStats, RareIsUnknownWithoutAWordList) {
  test::ContentFolder folder;
  folder.Write("game/level_1.txt", "میوه, سیب, انار, موز");
  std::ostringstream out;
  ContentStats::Print(folder.Dir(), false, out);
  EXPECT_NE(out.str().find("    1 (1-100): 1, 3.00, 3.33, 4.00, -, 0.0%\n"), std::string::npos)
      << out.str();
}

}  // namespace
}  // namespace velkora::tools
