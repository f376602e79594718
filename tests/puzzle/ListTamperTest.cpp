// The progress lists count only when the game wrote them: a list it did not tag, one
// edited afterwards and one written for another level read as empty. Lists of an older
// version, written before tags, are checked entry by entry and adopted once.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/InstallKey.h"
#include "backends/headless/RecordingLog.h"
#include "puzzle/CreatePlassAnswer.h"
#include "puzzle/ListFile.h"
#include "puzzle/PuzzleWorld.h"

namespace velkora::test {
namespace {

const std::string kBom = "\xEF\xBB\xBF";

std::string Lines(const std::vector<std::string>& entries) {
  std::string out = kBom;
  for (const auto& e : entries) out += e + "\n";
  return out;
}

// Level 300 with two rows and the bonus words qa..qj; saved progress at 300.
void TenBonusWords(PuzzleWorld& w) {
  w.SetLevel(300, "clue, abcd, efgh");
  w.SetLevel(301, "clue, abcd, efgh");
  std::string table;
  for (char c = 'a'; c < 'k'; ++c) table += std::string("q") + c + ",";
  w.SetBonus(300, table);
  w.prefs().SetInt("level", 300);
}

int BonusGiftPays(PuzzleWorld& w) {
  const int before = w.prefs().GetInt("coin", 100);
  w.manager().AnswerPlass();
  w.Find<CreatePlassAnswer>()->BtnGiftPlass();
  return w.prefs().GetInt("coin", 100) - before;
}

TEST(ListTamper, ListsTheGameDidNotWriteGiveNoCoinsAndNoLevels) {
  PuzzleWorld w;
  TenBonusWords(w);
  std::vector<std::string> bonus(100, "qa");
  w.WriteFile("ListAnswerPlass", Lines(bonus));
  w.WriteFile("ListWord", Lines({"0", "1"}));
  w.WriteFile("ListItem", Lines({"0", "1"}));
  w.WriteFile("ListLetter", Lines({"0,0"}));
  w.Load("Game", 300);
  w.Frames(40);
  EXPECT_FALSE(w.row(0).win);
  EXPECT_FALSE(w.row(1).win);
  EXPECT_FALSE(w.row(0).Revealed(0));
  EXPECT_TRUE(w.tile(0).gameObject().activeSelf());
  EXPECT_EQ(w.prefs().GetInt("level", 0), 300) << "no level won without play";
  EXPECT_TRUE(w.manager().save_answerplass.empty());
  EXPECT_EQ(BonusGiftPays(w), 0);
  for (const char* name : {"ListAnswerPlass", "ListWord", "ListItem", "ListLetter"}) {
    EXPECT_TRUE(w.Logged(w.Path(name).string() + " failed its check and reads as empty")) << name;
    EXPECT_TRUE(w.File(std::string(name) + ".rejected").has_value()) << name;
  }
}

TEST(ListTamper, AnEditedListOrOneOfAnotherLevelReadsAsEmpty) {
  PuzzleWorld w;
  TenBonusWords(w);
  w.Load("Game", 300);
  w.Spell("abcd");
  const std::string one_row = *w.File("ListWord");
  w.WriteList("ListAnswerPlass", {"qa", "qb"});

  // An entry added by hand.
  w.WriteFile("ListAnswerPlass", Lines({"qa", "qb", "qc"}));
  w.Boot();
  w.Load("Game", 300);
  EXPECT_TRUE(w.manager().save_answerplass.empty());
  w.Frames(10);
  EXPECT_TRUE(w.row(0).win) << "the genuine ListWord is restored";

  // This level's rows put back once the next level is the saved progress.
  w.Spell("efgh");
  w.Frames(31);
  ASSERT_EQ(w.prefs().GetInt("level", 0), 301);
  w.WriteFile("ListWord", one_row);
  w.Boot();
  w.Load("Game", 301);
  w.Frames(10);
  EXPECT_FALSE(w.row(0).win);
  EXPECT_TRUE(w.Logged(w.Path("ListWord").string() + " failed its check and reads as empty"));
}

TEST(ListTamper, AListThatIsNoFileOrTooBigReadsAsEmptyAndPlayGoesOn) {
  PuzzleWorld w;
  TenBonusWords(w);
  std::filesystem::create_directory(w.Path("ListWord"));
  w.WriteFile("ListAnswerPlass", kBom + std::string(platform::kDataFileLimit, 'q') + "\n");
  w.Load("Game", 300);
  w.Frames(10);
  EXPECT_TRUE(w.manager().save_answerplass.empty());
  EXPECT_TRUE(w.Logged(w.Path("ListWord").string() +
                       " is refused (not a regular file) and reads as empty"));
  w.Spell("abcd");
  EXPECT_TRUE(w.row(0).win);
}

TEST(ListTamper, ATaggedListKeepsBonusWordsTheContentHasDropped) {
  PuzzleWorld w;
  TenBonusWords(w);
  w.WriteList("ListAnswerPlass", {"qa", "dropped"});
  w.Load("Game", 300);
  EXPECT_EQ(w.manager().save_answerplass, (std::vector<std::u16string>{u"qa", u"dropped"}));
}

// An installation that ran before lists had tags: its store has a tag per value.
void OlderVersion(PuzzleWorld& w, int level) {
  w.Stop();
  platform::RecordingLog log;
  auto key = platform::InstallKey::LoadOrCreate(w.Path("install.key"), log);
  const std::string value = std::to_string(level);
  const std::string message = "5:level:i:" + value;
  nlohmann::json doc = {
      {"format", 1},
      {"values",
       {{"level",
         {{"type", "int"},
          {"value", value},
          {"tag", key.Tag(platform::InstallKey::Purpose::SecurePrefs, message)}}}}}};
  w.WriteFile("secure_prefs.json", doc.dump());
  w.Boot();
}

TEST(ListTamper, ListsOfAnOlderVersionAreCheckedEntryByEntryAndAdoptedOnce) {
  PuzzleWorld w;
  TenBonusWords(w);
  w.SetBonus(5, "qz,", true);  // a challenge's bonus word counts too
  OlderVersion(w, 300);
  ASSERT_EQ(w.prefs().GetInt("level", 0), 300);
  w.WriteFile("ListAnswerPlass", Lines({"qa", "qa", "not a bonus word", "qz", "qb"}));
  w.WriteFile("ListWord", Lines({"1", "1", "7", "x"}));
  w.WriteFile("ListItem", Lines({"2", "3", "3", "40"}));
  w.WriteFile("ListLetter", Lines({"0,1", "0,9", "5,0", "0,1"}));
  w.Load("Game", 300);
  w.Frames(10);
  EXPECT_EQ(w.manager().save_answerplass, (std::vector<std::u16string>{u"qa", u"qz", u"qb"}));
  EXPECT_EQ(w.File("ListAnswerPlass"), Lines({"qa", "qz", "qb"}));
  EXPECT_EQ(w.File("ListWord"), Lines({"1"}));
  EXPECT_EQ(w.File("ListItem"), Lines({"2", "3"}));
  EXPECT_EQ(w.File("ListLetter"), Lines({"0,1"}));
  EXPECT_TRUE(w.row(1).win);
  EXPECT_FALSE(w.row(0).win);
  EXPECT_TRUE(w.row(0).Revealed(1));
  EXPECT_TRUE(w.Logged("ListAnswerPlass: adopted 3 of 5 entries written before tags"));

  // Adopted and tagged: the lists come back after a restart, and a hand-made list no
  // longer is adopted.
  w.Boot();
  w.Load("Game", 300);
  w.Frames(10);
  EXPECT_TRUE(w.row(1).win);
  EXPECT_EQ(w.manager().save_answerplass.size(), 3u);
  w.WriteFile("ListAnswerPlass", Lines({"qa", "qb", "qc", "qd", "qe", "qf", "qg", "qh", "qi"}));
  w.Boot();
  w.Load("Game", 300);
  EXPECT_TRUE(w.manager().save_answerplass.empty());
}

}  // namespace
}  // namespace velkora::test
