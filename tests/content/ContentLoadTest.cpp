/*
 * Checks how a folder of level files, bonus tables and settings.json becomes one Content value.
 * Most cases write files into a ContentFolder, load it, and compare both the values and the two
 * message lists: problems for what is there but unusable, notes for what is absent. The Settings
 * cases feed JSON text straight to the parser, and the last case checks how the default folder is
 * chosen.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/Content.h"
#include "content/ContentFolder.h"

namespace velkora::content {
namespace {

using test::ContentFolder;

// Level files count from 1 and blocks from 0, so level_17.txt lands in blocks[16]. A level without
// a file leaves an empty block and is no problem.
TEST(ContentLoad, ReadsBlocksAndTablesByIndex) {
  ContentFolder f;
  f.Write("game/level_1.txt", "\xEF\xBB\xBFمیوه,سیب");
  f.Write("game/level_17.txt", "آخر,اب");
  f.Write("game/bonus.txt", "اب,\r\n\r\nدل,\n");
  f.Write("chalesh/level_6.txt", "ششم,اب");
  f.Write("chalesh/level_7.txt", "not part of the layout");
  std::vector<std::string> problems;
  Content c = Content::Load(f.Dir(), &problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(c.game.blocks[0], "میوه,سیب");  // byte-order mark dropped
  EXPECT_EQ(c.game.blocks[16], "آخر,اب");
  EXPECT_TRUE(c.game.blocks[1].empty());
  // Line ends are dropped whether CRLF or LF, and the final one adds no entry. The blank line
  // stays as an empty entry, because removing it would shift the index of every line after it.
  EXPECT_EQ(c.game.bonus, (std::vector<std::string>{"اب,", "", "دل,"}));
  EXPECT_EQ(c.chalesh.blocks[5], "ششم,اب");
  // The seventh challenge file is ignored without a message.
  EXPECT_TRUE(c.chalesh.blocks[6].empty());
  EXPECT_TRUE(c.chalesh.bonus.empty());
}

TEST(ContentLoad, AFolderInAFilesPlaceIsAProblemAndMissingTablesAreNoted) {
  ContentFolder f;
  f.Write("game/level_1.txt", "میوه,سیب");
  f.Write("chalesh/bonus.txt", "اب,");
  // A directory with a file's name exists but cannot be read as text, which separates the problem
  // case from the missing one.
  std::filesystem::create_directories(f.Dir() / "game" / "level_2.txt");
  std::filesystem::create_directories(f.Dir() / "game" / "bonus.txt" / "inner");
  std::vector<std::string> problems, notes;
  Content c = Content::Load(f.Dir(), &problems, &notes);
  EXPECT_EQ(c.game.blocks[0], "میوه,سیب");
  EXPECT_TRUE(c.game.blocks[1].empty());
  EXPECT_TRUE(c.game.bonus.empty());
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("level_2.txt: cannot be read"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("bonus.txt: cannot be read"), std::string::npos) << problems[1];
  // Only settings.json is noted: both bonus paths exist, even though one is a directory.
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("settings.json: missing"), std::string::npos) << notes[0];

  std::filesystem::remove(f.Dir() / "chalesh" / "bonus.txt");
  notes.clear();
  // Null is accepted for the problems list although both unreadable entries are still in place.
  Content::Load(f.Dir(), nullptr, &notes);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_NE(notes[0].find("chalesh/bonus.txt: missing"), std::string::npos) << notes[0];
}

TEST(ContentLoad, MissingFolderGivesEmptyContentAndDefaults) {
  std::vector<std::string> problems;
  Content c = Content::Load("/nonexistent/velkora", &problems);
  // A content folder that does not exist at all is no problem either; everything falls back to
  // defaults.
  EXPECT_TRUE(problems.empty());
  EXPECT_TRUE(c.game.blocks[0].empty());
  EXPECT_EQ(c.settings.service_base, Settings{}.service_base);
  EXPECT_EQ(c.settings.version, 1);
}

TEST(Settings, ReadsEveryKey) {
  Settings s = Settings::FromJson(R"({"service_base":"http://x:1","version":7,"package_name":"p",
    "bazaar_details":"bd","bazaar_web":"bw","myket_web":"mw","telegram":"t","share_link":"s",
    "tapsell_key":"k","zone_video":"zv","zone_auto":"za","web_timeout_seconds":3,
    "products":[{"id":"a","type":1},{"id":"b"}]})");
  EXPECT_EQ(s.service_base, "http://x:1");
  EXPECT_EQ(s.version, 7);
  EXPECT_EQ(s.package_name, "p");
  EXPECT_EQ(s.bazaar_details, "bd");
  EXPECT_EQ(s.bazaar_web, "bw");
  EXPECT_EQ(s.myket_web, "mw");
  EXPECT_EQ(s.telegram, "t");
  EXPECT_EQ(s.share_link, "s");
  EXPECT_EQ(s.tapsell_key, "k");
  EXPECT_EQ(s.zone_video, "zv");
  EXPECT_EQ(s.zone_auto, "za");
  EXPECT_EQ(s.web_timeout_seconds, 3);
  ASSERT_EQ(s.products.size(), 2u);
  EXPECT_EQ(s.products[0].id, "a");
  EXPECT_EQ(s.products[0].type, 1);
  // The second product has no type in the JSON and gets 0.
  EXPECT_EQ(s.products[1].type, 0);
}

TEST(Settings, BadValuesKeepDefaultsAndAreReported) {
  std::vector<std::string> problems;
  Settings s = Settings::FromJson(R"({"version":"2","telegram":5,"share_link":"ok","products":{}})",
                                  &problems);
  EXPECT_EQ(s.version, 1);
  EXPECT_EQ(s.telegram, Settings{}.telegram);
  EXPECT_EQ(s.share_link, "ok");
  EXPECT_TRUE(s.products.empty());
  // One report for each value of the wrong type: a string version, a numeric telegram and an
  // object for products. The valid share_link beside them is still taken.
  EXPECT_EQ(problems.size(), 3u);
}

TEST(Settings, BrokenFileGivesDefaultsAndOneProblem) {
  ContentFolder f;
  f.Write("settings.json", "{\"version\": 3,");
  std::vector<std::string> problems;
  Content c = Content::Load(f.Dir(), &problems);
  // The version 3 stands before the point where the JSON breaks off, yet it is not used: a file
  // that fails to parse contributes nothing.
  EXPECT_EQ(c.settings.version, 1);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("settings.json"), std::string::npos);
}

TEST(ContentDefaultDir, EnvironmentWins) {
  ContentFolder f;
  // The variable belongs to the whole process, so it is unset below, both for the second check and
  // for tests that run later.
  setenv("VELKORA_CONTENT", f.Dir().c_str(), 1);
  EXPECT_EQ(Content::DefaultDir(), f.Dir());
  unsetenv("VELKORA_CONTENT");
  // Without it the shipped folder of the source tree is found from the build tree.
  EXPECT_TRUE(std::filesystem::exists(Content::DefaultDir() / "game" / "level_1.txt"));
}

}  // namespace
}  // namespace velkora::content
