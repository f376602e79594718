// The automation driver's contract as the menus use it: dump keys and how lines fail.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "backends/headless/SimDriver.h"
#include "engine/DumpKey.h"
#include "platform/DurableFile.h"
#include "support/TestServices.h"

namespace velkora {
namespace {

using nlohmann::json;

// The start time is a literal, so no run depends on the machine's own date. A test that needs
// more, such as a data directory, takes this result and adds to it.
app::SimOptions Options() {
  app::SimOptions o;
  o.content_dir = VELKORA_TEST_CONTENT;
  o.now = "2026-03-01T12:00:00";
  return o;
}

// status starts at -1, which is neither 0 nor 2, the two results the tests expect, so a run that
// stored no status cannot pass.
struct SimRun {
  int status = -1;
  std::vector<json> dumps;
  std::string err;
};

// Runs the whole script in one new driver, then takes each line of its output as one complete JSON
// document. A blank or non-JSON line makes json::parse throw, which fails the test. The output is
// parsed whatever the status, so a test can also check that a failed run dumped nothing.
SimRun Play(const std::string& script) {
  app::SimDriver driver(Options());
  std::istringstream in(script);
  std::ostringstream out, err;
  SimRun r;
  r.status = driver.Run(in, out, err);
  r.err = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) r.dumps.push_back(json::parse(line));
  return r;
}

TEST(SimDriverDump, EveryObjectFieldOfTheLevelMapIsReported) {
  SimRun r = Play("pref level 10\nload Level\npress CreateImageLevel.ActiveLevel\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const json& objects = r.dumps.at(0)["objects"];
  for (int j = 0; j < 10; ++j) {
    const std::string key = "CreateLevel.btn[" + std::to_string(j) + "]";
    // Through a const json, operator[] requires the key to exist, so a missing button has to stop
    // the test before the lookup.
    ASSERT_TRUE(objects.contains(key)) << key;
    EXPECT_EQ(objects[key], true);
  }
  EXPECT_EQ(objects["CreateLevel.gm_level"], true);
  // Reported once per row; the last row made is locked, so its grid reference is unset.
  ASSERT_TRUE(objects.contains("CreateImageLevel.level"));
  // Null is a reported value here and differs from an absent key, which the assertion before it
  // rules out.
  EXPECT_EQ(objects["CreateImageLevel.level"], nullptr);
}

TEST(SimDriverText, PlainTextAndWebBodyKeepTheirTrailingSpaces) {
  // Both texts end in two spaces, which a parser that splits on white space would lose. The frame
  // line lets the game run once before the dump reads the log.
  SimRun r = Play("plain note a b  \nload Menu\nweb GetVersion.php abc  \nframe\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.dumps.at(0)["plain"]["note"], "a b  ");
  EXPECT_EQ(r.dumps.at(0)["log"].back(),
            "GetVersion: the reply is not a version number (status 200): abc  ");
}

// why holds the message without the line-number prefix and the final newline; the test adds both.
struct BadLine {
  const char* line;
  const char* why;
};

// gtest finds this by argument-dependent lookup, so it has to stay in BadLine's namespace.
void PrintTo(const BadLine& c, std::ostream* os) {
  *os << c.line;
}

class SimDriverBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(SimDriverBadLine, StopsWithItsLineNumberAndStatus2) {
  const BadLine c = GetParam();
  SimRun r = Play("# a comment\n\nload Menu\n" + std::string(c.line) + "\ndump\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "velkora-sim: line 4: " + std::string(c.why) + "\n");
  EXPECT_TRUE(r.dumps.empty());
}

// The first numeric cases sit just past a limit: 4294967296 is 2^32, which would turn into 0 if
// cut to 32 bits, 2147483648 is one above the largest int and -2147483649 one below the smallest.
INSTANTIATE_TEST_SUITE_P(
    Lines, SimDriverBadLine,
    ::testing::Values(BadLine{"pref level 4294967296",
                              "pref value must be an integer, true or false"},
                      BadLine{"pref level x", "pref value must be an integer, true or false"},
                      BadLine{"counter 2147483648", "counter needs an integer"},
                      BadLine{"counter -2147483649", "counter needs an integer"},
                      BadLine{"buy-fail 99999999999", "buy-fail needs a code"},
                      BadLine{"load Nowhere", "no scene named \"Nowhere\""},
                      BadLine{"press Manager.Missing", "the scene has no Manager.Missing"},
                      BadLine{"tap-tile 0", "no tile 0 on this board"},
                      BadLine{"frobnicate", "unknown command \"frobnicate\""},
                      // The typed parser: a word left over, a negative wait, a missing body.
                      BadLine{"counter 5 6", "counter needs an integer"},
                      BadLine{"click 1 2 3", "click needs X Y"},
                      BadLine{"wait -1", "wait needs seconds"},
                      BadLine{"frame 1.5", "frame needs a count"},
                      BadLine{"web GetVersion.php", "web needs PATH BODY"}));

TEST(SimDriverInts, TheWidestIntsAreStillTaken) {
  SimRun r = Play("pref level 2147483647\ncounter -2147483648\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.dumps.at(0)["prefs"]["level"], 2147483647);
  EXPECT_EQ(r.dumps.at(0)["level_counter"], -2147483648LL);
}

TEST(SimDriverPress, AnArgumentThatIsNoNumberIsABadLine) {
  SimRun r = Play("load Game\npress WinLevel.CloseHelp abc\ndump\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "velkora-sim: line 2: bad argument for WinLevel.CloseHelp: \"abc\" is not a whole "
            "number\n");
  EXPECT_TRUE(r.dumps.empty());
}

// A key declared here, as a component's file declares its own, joins every dump.
const engine::DumpKey kProbeKey("probe_state");

TEST(SimDriverDump, ARegisteredKeyIsInTheDumpAndNullWithoutItsComponent) {
  SimRun r = Play("load Menu\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // On a json that is not const, operator[] creates a missing key as null, so without this check
  // the next comparison would pass for an unregistered key too.
  ASSERT_TRUE(r.dumps.at(0).contains("probe_state"));
  EXPECT_EQ(r.dumps.at(0)["probe_state"], nullptr);
  EXPECT_EQ(r.dumps.at(0)["alarm"], nullptr) << "ShopCoin's key, before any alarm";
}

// The string literals are split after their hex escapes because 0 and c are hex digits and would
// be read as part of the escape.
TEST(SimDriverDump, AListFileThatIsNotUtf8ShowsWhatIsOnDiskWithReplacements) {
  const auto dir = test::FreshTempDir();
  // A bad byte in the second entry; the third is no index the game would take.
  platform::WriteFileDurably(dir / "ListWord", "\xEF\xBB\xBF" "0\nab\xFF" "c\nxyz\n");
  app::SimOptions o = Options();
  o.data_dir = dir;
  app::SimDriver driver(o);
  std::istringstream in("dump\n");
  std::ostringstream out, err;
  ASSERT_EQ(driver.Run(in, out, err), 0) << err.str();
  const json d = json::parse(out.str());
  // The byte order mark is gone from the first entry, the byte FF has become U+FFFD (EF BF BD),
  // and the other entries are unchanged.
  EXPECT_EQ(d["files"]["ListWord"], (json{"0", "ab\xEF\xBF\xBD" "c", "xyz"}));
  bool named = false;
  // rfind with position 0 can match only at the start, so this asks whether a log line begins with
  // the file's name.
  for (const auto& l : d["log"]) named = named || l.get<std::string>().rfind("ListWord:", 0) == 0;
  EXPECT_TRUE(named) << d["log"].dump();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace velkora
