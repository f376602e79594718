#include <gtest/gtest.h>

#include "BonusBuilder.h"
#include "content/ContentFolder.h"

namespace velkora::tools {
namespace {

using test::ContentFolder;

// Level 1 gives the tiles با|ران and سیب (one tile below level 21); level 2
// gives با|لا and با|بک, so با lies on two tiles there.
TEST(BonusBuilder, SpellsWordsFromDistinctTilesUpToTheLongestAnswer) {
  ContentFolder f;
  f.Write("fa.dic", "باران\nسیب\nران\nباسیب\nبابا\nبا\nبالا\nبابک\nبالابا\nرانران\n");
  f.Write("game/level_1.txt", "هوا, باران, سیب:\nنام, بالا, بابک");
  f.Write("chalesh/level_1.txt", "چیز, سیب, بابک");  // pairs: سی|ب, با|بک
  f.Write("allow.txt", "سیبا\tmade up for the test\n");
  std::string error;
  ASSERT_TRUE(BonusBuilder::Build(f.Dir(), {f.Dir() / "fa.dic", false, 2}, &error)) << error;
  // Level 1: با (one tile), ران (one tile), باسیب (two tiles); not بابا (one با tile
  // only), not the answers, not رانران (ران twice).
  // Level 2: بابا from the two با tiles; بالابا is longer than any answer.
  EXPECT_EQ(f.Read("game/bonus.txt"), "با,ران,باسیب,\nبا,بابا,\n");
  // The allow list's words count as words; سیب is an answer, سیبا is not.
  EXPECT_EQ(f.Read("chalesh/bonus.txt"), "با,سیبا,\n");
}

TEST(BonusBuilder, LevelsWithoutTextGetEmptyEntries) {
  ContentFolder f;
  f.Write("fa.dic", "با\nباران\n");
  f.Write("game/level_2.txt", "هوا, باران");
  std::string error;
  ASSERT_TRUE(BonusBuilder::Build(f.Dir(), {f.Dir() / "fa.dic", false, 1}, &error)) << error;
  std::string table = f.Read("game/bonus.txt");
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 101);
  EXPECT_TRUE(table.ends_with("\nبا,\n"));
}

TEST(BonusBuilder, MissingDictionaryFails) {
  ContentFolder f;
  std::string error;
  EXPECT_FALSE(BonusBuilder::Build(f.Dir(), {f.Dir() / "none.dic", false, 1}, &error));
  EXPECT_NE(error.find("none.dic"), std::string::npos);
}

}  // namespace
}  // namespace velkora::tools
