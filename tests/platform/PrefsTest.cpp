/*
 * Exercises two JSON-backed preference stores on real files: a secure one, whose file carries a
 * tag made with an install key, and a plain one that holds texts. The usual path is to build a
 * store, set values, destroy it, perhaps change the file underneath, then build a second store and
 * look at what it accepted and logged. Store and key lie in the same folder, so two stores agree
 * only when they are built on the same folder. Batches are tested by killing a forked child around
 * a rename and reading what it left on disk.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "platform/DurableFile.h"
#include "platform/FilePlainPrefs.h"
#include "platform/FileSecurePrefs.h"
#include "platform/InstallKey.h"
#include "platform/Paths.h"
#include "platform/PrefsBatch.h"
#include "backends/headless/RecordingLog.h"

namespace velkora::platform {
namespace {

using nlohmann::json;

// Looks for a piece of a line, so a test need not fix the whole wording of a message. An empty
// list gives false.
bool AnyLine(const std::vector<std::string>& lines, const std::string& needle) {
  for (const auto& l : lines) {
    if (l.find(needle) != std::string::npos) return true;
  }
  return false;
}

// Used for names that end in a changing part, such as "secure_prefs.json.damaged-" and what
// follows it. rfind from position 0 can match only at the start of the name.
size_t CountWithPrefix(const std::filesystem::path& dir, const std::string& prefix) {
  size_t n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().filename().string().rfind(prefix, 0) == 0) ++n;
  }
  return n;
}

// The members are built in the order they are declared, and each path comes from the one before,
// so dir, paths and file must keep this order. All stores of a test write to the one log, whose
// lines pile up until Take empties it.
class SecurePrefsTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  Paths paths{dir.path()};
  RecordingLog log;
  std::filesystem::path file = paths.Join("secure_prefs.json");

  // Reads the disk directly, not through a store. The file must exist, since the optional is not
  // checked.
  json ReadDoc() { return json::parse(*ReadWholeFile(file)); }
  // The document keeps whatever tag it had, so a change made by a test is not signed again. A
  // failed ASSERT leaves only this helper, not the calling test.
  void WriteDoc(const json& doc) { ASSERT_TRUE(WriteFileDurably(file, doc.dump())); }
};

TEST_F(SecurePrefsTest, ValuesSurviveARestartAndDefaultsFillTheRest) {
  {
    // This store is gone before the next one opens, so the values checked further down can come
    // only from the file.
    FileSecurePrefs prefs(paths, log);
    EXPECT_EQ(prefs.GetInt("coin", 100), 100);
    EXPECT_TRUE(prefs.GetBool("audio", true));
    // Asking with a default stores nothing: coin is still absent after the read above returned
    // 100.
    EXPECT_FALSE(prefs.HasKey("coin"));
    prefs.SetInt("coin", 1280);
    prefs.SetInt("level", INT_MIN);
    prefs.SetBool("audio", false);
    prefs.SetLong("far", INT64_MIN);
  }
  FileSecurePrefs prefs(paths, log);
  EXPECT_EQ(prefs.GetLong("far", 0), INT64_MIN);
  EXPECT_EQ(prefs.GetInt("far", 7), 7) << "a 64-bit value is not an int";
  // An int is not widened either: coin holds 1280 as an int, and reading it as a long gives the
  // default 7.
  EXPECT_EQ(prefs.GetLong("coin", 7), 7);
  EXPECT_EQ(prefs.GetInt("coin", 100), 1280);
  EXPECT_EQ(prefs.GetInt("level", 0), INT_MIN);
  EXPECT_FALSE(prefs.GetBool("audio", true));
  // A key read as the other type gives the default.
  EXPECT_EQ(prefs.GetInt("audio", 7), 7);
  EXPECT_TRUE(prefs.GetBool("coin", true));
  using Entries = std::vector<std::pair<std::string, std::string>>;
  // The entries come back as texts sorted by key, not in the order they were set (coin, level,
  // audio, far).
  EXPECT_EQ(prefs.Entries(),
            (Entries{{"audio", "false"},
                     {"coin", "1280"},
                     {"far", "-9223372036854775808"},
                     {"level", "-2147483648"}}));
  EXPECT_TRUE(log.Take().empty());
}

// Runs `body` in a child process that is killed at `where` of its `n`-th rename; true when
// the child was killed there (false: it finished first).
bool KilledAt(KillPoint where, int n, const std::function<void()>& body) {
  // The child works on its own copy of memory, so the parent learns of its work only through the
  // files and the exit status.
  pid_t pid = fork();
  if (pid == 0) {
    ArmKillPoint(where, n);
    body();
    // Ends the child without exit handlers or a flush of the output buffers copied from the
    // parent, which would otherwise print twice.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(SecurePrefsTest, ABatchReachesTheDiskInOneWriteOrNotAtAll) {
  // Makes exactly two renames of the store file: one when the outer batch ends, carrying coin,
  // item_plass and audio together, and one for level after it. The cases below count on this
  // number, so another write here would shift them.
  auto gift_claim = [&] {
    FileSecurePrefs prefs(paths, log);
    {
      PrefsBatch outer(prefs);
      prefs.SetInt("coin", 110);
      {
        PrefsBatch inner(prefs);  // commits with the outer one
        prefs.SetInt("item_plass", 20);
        EXPECT_EQ(prefs.GetInt("item_plass", 10), 20) << "reads see the open batch";
      }
      prefs.SetBool("audio", false);
    }
    prefs.SetInt("level", 4);  // a write of its own
  };
  // A kill before rename n loses that write, a kill after it keeps it. Before rename 2, for
  // example, the gift from rename 1 is stored and level is not. After rename 3 is never reached,
  // as there are only two, so the child finishes and killed is false.
  struct Case {
    KillPoint where;
    int n;
    bool killed, gift_stored, level_stored;
  } const cases[] = {
      {KillPoint::kBeforeRename, 1, true, false, false},
      {KillPoint::kAfterRename, 1, true, true, false},
      {KillPoint::kBeforeRename, 2, true, true, false},
      {KillPoint::kAfterRename, 2, true, true, true},
      {KillPoint::kAfterRename, 3, false, true, true},
  };
  { FileSecurePrefs make_key(paths, log); }  // the install key is not one of the counted writes
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.where == KillPoint::kBeforeRename ? "before " : "after ") +
                 std::to_string(c.n));
    // Each case starts without a store, so a key found below was written by this round. The
    // install key stays, or creating it would add to the counted renames.
    std::filesystem::remove(file);
    EXPECT_EQ(KilledAt(c.where, c.n, gift_claim), c.killed);
    FileSecurePrefs prefs(paths, log);
    // These three keys must agree in every case; one without the others would be a half-claimed
    // gift.
    EXPECT_EQ(prefs.HasKey("coin"), c.gift_stored);
    EXPECT_EQ(prefs.HasKey("item_plass"), c.gift_stored);
    EXPECT_EQ(prefs.HasKey("audio"), c.gift_stored);
    EXPECT_EQ(prefs.HasKey("level"), c.level_stored);
  }
  EXPECT_TRUE(log.Take().empty()) << "a kill never leaves a damaged store";
}

TEST_F(SecurePrefsTest, ACommittedBatchWritesLaterChangesOneByOne) {
  FileSecurePrefs prefs(paths, log);
  PrefsBatch batch(prefs);
  prefs.SetInt("coin", 5);
  // Nothing is on disk while the batch is open, not even an empty store.
  EXPECT_FALSE(std::filesystem::exists(file));
  // The batch object lives on to the end of the test, but from here it holds nothing back: coin 6
  // is in the file before its destructor runs.
  batch.Commit();
  EXPECT_EQ(ReadDoc()["values"]["coin"]["value"], "5");
  prefs.SetInt("coin", 6);
  EXPECT_EQ(ReadDoc()["values"]["coin"]["value"], "6");
}

// Any change to the file as the game wrote it rejects the whole store: no entry can be
// dropped (a gift threshold), put back from an older file (a balance) or edited alone.
TEST_F(SecurePrefsTest, AnEditedAddedRemovedOrReplayedEntryRejectsTheWholeStore) {
  json older;
  {
    FileSecurePrefs prefs(paths, log);
    prefs.SetInt("coin", 500);
    // Kept while coin is 500, so one case can put back an entry that this same install really
    // wrote.
    older = ReadDoc();
  }
  // Each change is made to a correctly written document, and the old tag is left in place unless
  // the case is about the tag. The last case relabels the file as the form that is read value by
  // value; it must be refused too, or the check over the whole store could be skipped.
  struct Case {
    const char* name;
    std::function<void(json&)> tamper;
  } const cases[] = {
      {"edited value", [](json& d) { d["values"]["coin"]["value"] = "99999"; }},
      {"entry removed", [](json& d) { d["values"].erase("item_plass"); }},
      {"entry added", [](json& d) { d["values"]["level_plass"] = d["values"]["item_plass"]; }},
      {"values swapped between keys",
       [](json& d) { std::swap(d["values"]["coin"], d["values"]["level"]); }},
      {"older entry put back", [&](json& d) { d["values"]["coin"] = older["values"]["coin"]; }},
      {"type changed", [](json& d) { d["values"]["audio"]["type"] = "int"; }},
      {"tag removed", [](json& d) { d.erase("tag"); }},
      {"tag of wrong length", [](json& d) { d["tag"] = "abcd"; }},
      {"not an object", [](json& d) { d["values"]["coin"] = 5; }},
      {"made to look older", [](json& d) { d["format"] = 1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(file);
    // A copy left by the previous case would make the check for ".rejected" pass without this case
    // having produced one.
    std::filesystem::remove(file.string() + ".rejected");
    {
      FileSecurePrefs prefs(paths, log);
      prefs.SetInt("coin", 25);
      prefs.SetInt("level", 42);
      prefs.SetInt("item_plass", 20);
      prefs.SetBool("audio", false);
    }
    json doc = ReadDoc();
    c.tamper(doc);
    WriteDoc(doc);
    // Drops the lines logged so far, so the check below speaks only of loading the changed file.
    log.Take();

    FileSecurePrefs prefs(paths, log);
    EXPECT_TRUE(prefs.Entries().empty());
    EXPECT_EQ(prefs.GetInt("coin", 100), 100);
    EXPECT_FALSE(prefs.FromOlderVersion());
    EXPECT_FALSE(log.Take().empty());
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".rejected")) << "kept for inspection";
  }
}

// A store written before whole-store tags is read value by value, once.
TEST_F(SecurePrefsTest, AStoreOfTheOlderFormIsReadValueByValueAndRewritten) {
  // Creates the key file before any store exists; the stores opened below load the same key, so
  // tags made here can match.
  InstallKey key = InstallKey::LoadOrCreate(paths.Join("install.key"), log);
  auto entry = [&](const std::string& k, const std::string& type, const std::string& v) {
    // The signed text starts with the length of the key, which keeps the parts apart even if a key
    // contains a colon. For coin it is "4:coin:i:250".
    const std::string message =
        std::to_string(k.size()) + ":" + k + ":" + (type == "int" ? "i" : "b") + ":" + v;
    return json{{"type", type},
                {"value", v},
                {"tag", key.Tag(InstallKey::Purpose::SecurePrefs, message)}};
  };
  json values = {{"coin", entry("coin", "int", "250")},
                 {"audio", entry("audio", "bool", "false")},
                 {"level", entry("level", "int", "3")}};
  // The tag was made over "5:level:i:3" and the text is now "5:level:i:300", so this entry fails
  // alone while coin and audio are kept.
  values["level"]["value"] = "300";  // edited by hand
  WriteDoc(json{{"format", 1}, {"values", values}});
  {
    FileSecurePrefs prefs(paths, log);
    EXPECT_TRUE(prefs.FromOlderVersion());
    EXPECT_EQ(prefs.GetInt("coin", 100), 250);
    EXPECT_FALSE(prefs.GetBool("audio", true));
    EXPECT_FALSE(prefs.HasKey("level"));
    EXPECT_TRUE(AnyLine(log.Take(), "\"level\""));
    // The first write after loading moves the file to format 2, yet the mark that it came from an
    // older version has to survive that.
    prefs.SetInt("coin", 175);
  }
  EXPECT_EQ(ReadDoc()["format"], 2);
  FileSecurePrefs prefs(paths, log);
  EXPECT_TRUE(prefs.FromOlderVersion()) << "remembered for the lists of that time";
  EXPECT_EQ(prefs.GetInt("coin", 100), 175);
  EXPECT_FALSE(prefs.GetBool("audio", true));
}

TEST_F(SecurePrefsTest, AFileFromAnotherInstallIsForeign) {
  test::TempDir other_dir;
  Paths other(other_dir.path());
  {
    FileSecurePrefs foreign(other, log);
    foreign.SetInt("coin", 7000);
  }
  // Only the store is copied, not the install.key beside it, so its tag comes from a key this
  // folder does not have.
  std::filesystem::copy_file(other.Join("secure_prefs.json"), file);
  FileSecurePrefs prefs(paths, log);
  EXPECT_EQ(prefs.GetInt("coin", 100), 100);
  EXPECT_TRUE(AnyLine(log.Take(), "failed the check over the whole store"));
}

TEST_F(SecurePrefsTest, TextsAndSignaturesForDataOutsideTheStore) {
  test::TempDir other_dir;
  Paths other(other_dir.path());
  // A folder of its own means a key of its own, so the same text gets a different signature there.
  FileSecurePrefs foreign(other, log);
  std::string tag;
  {
    FileSecurePrefs prefs(paths, log);
    prefs.SetText("list_tag.ListWord", "ab cd");
    tag = prefs.Sign("ListWord\n300\n0\n");
    EXPECT_TRUE(prefs.Check("ListWord\n300\n0\n", tag));
    EXPECT_FALSE(prefs.Check("ListWord\n301\n0\n", tag));
    EXPECT_NE(tag, foreign.Sign("ListWord\n300\n0\n"));
  }
  FileSecurePrefs prefs(paths, log);
  EXPECT_EQ(prefs.GetText("list_tag.ListWord", ""), "ab cd");
  EXPECT_EQ(prefs.GetInt("list_tag.ListWord", 7), 7);
  // The signature was made by a store that is gone; it still holds because the key is loaded again
  // from the folder.
  EXPECT_TRUE(prefs.Check("ListWord\n300\n0\n", tag));
}

TEST_F(SecurePrefsTest, ALostKeyResetsTheValuesButKeepsTheOldFile) {
  {
    FileSecurePrefs prefs(paths, log);
    prefs.SetInt("coin", 900);
  }
  // The next store has to make a new key, and the tag made with the old one no longer fits.
  std::filesystem::remove(paths.Join("install.key"));
  FileSecurePrefs prefs(paths, log);
  EXPECT_EQ(prefs.GetInt("coin", 100), 100);
  // Writes a new store file; the one set aside must stay untouched and still contain the old 900.
  prefs.SetInt("level", 3);
  auto rejected = ReadWholeFile(file.string() + ".rejected");
  ASSERT_TRUE(rejected.has_value());
  EXPECT_NE(rejected->find("900"), std::string::npos);
}

// A file that parses but fails its check ends as ".rejected"; one that cannot be read or parsed
// gets a dated ".damaged-" name instead.
TEST_F(SecurePrefsTest, DamagedOrUnreadableFilesStartEmptyAndAreSetAside) {
  struct Case {
    const char* name;
    std::function<void()> damage;
  } const cases[] = {
      {"truncated json", [&] { WriteFileDurably(file, "{\"format\":1,\"values\":{\"coin\":"); }},
      {"not json", [&] { WriteFileDurably(file, std::string("\x00\xff\x13garbage", 10)); }},
      {"wrong shape", [&] { WriteFileDurably(file, "[1,2,3]"); }},
      {"a folder", [&] { std::filesystem::create_directory(file); }},
      // Refused before reading: a store of tens of megabytes once took seconds and
      // gigabytes to parse.
      {"over the size limit",
       [&] { WriteFileDurably(file, "{\"values\":{}}" + std::string(kDataFileLimit, ' ')); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir case_dir;
    Paths p(case_dir.path());
    // The damage functions reach this member through the fixture, so it must point into the new
    // folder before they run.
    file = p.Join("secure_prefs.json");
    c.damage();
    FileSecurePrefs prefs(p, log);
    EXPECT_TRUE(prefs.Entries().empty());
    EXPECT_TRUE(AnyLine(log.Take(), "damaged or unreadable"));
    EXPECT_EQ(CountWithPrefix(case_dir.path(), "secure_prefs.json.damaged-"), 1u);
    prefs.SetInt("coin", 5);
    // The write must land even where a folder held the name before, and a fresh store must accept
    // the result.
    EXPECT_EQ(FileSecurePrefs(p, log).GetInt("coin", 0), 5);
  }
}

TEST_F(SecurePrefsTest, ADamagedKeyFileIsReplaced) {
  ASSERT_TRUE(WriteFileDurably(paths.Join("install.key"), "short"));
  FileSecurePrefs prefs(paths, log);
  prefs.SetInt("coin", 5);
  EXPECT_TRUE(AnyLine(log.Take(), "install key"));
  // The 5 bytes of "short" are no usable key; the file written in its place holds 32 bytes.
  EXPECT_EQ(ReadWholeFile(paths.Join("install.key"))->size(), 32u);
  EXPECT_EQ(FileSecurePrefs(paths, log).GetInt("coin", 0), 5);
}

TEST(PlainPrefsTest, TextsSurviveARestart) {
  test::TempDir dir;
  Paths paths(dir.path());
  RecordingLog log;
  // Mixes letters outside ASCII, a line break and quotes, which must all come through the JSON
  // escaping unchanged.
  const std::string persian = "سلام\nدنیا \"quoted\"";
  {
    FilePlainPrefs prefs(paths, log);
    EXPECT_EQ(prefs.GetString("lastGiftOpen", "0"), "0");
    prefs.SetString("lastGiftOpen", "-8584292530854775808");
    prefs.SetString("note", persian);
    prefs.SetString("empty", "");
  }
  FilePlainPrefs prefs(paths, log);
  EXPECT_EQ(prefs.GetString("lastGiftOpen", "0"), "-8584292530854775808");
  EXPECT_EQ(prefs.GetString("note", ""), persian);
  // A stored empty text counts as a value, so the default "x" is not used.
  EXPECT_TRUE(prefs.HasKey("empty"));
  EXPECT_EQ(prefs.GetString("empty", "x"), "");
  EXPECT_EQ(prefs.Entries().front().first, "empty");
  EXPECT_TRUE(log.Take().empty());
}

TEST(PlainPrefsTest, DamagedFilesStartEmptyAndStrayValuesAreSkipped) {
  test::TempDir dir;
  Paths paths(dir.path());
  RecordingLog log;
  auto file = paths.Join("plain_prefs.json");
  // The closing brace is missing, so the whole file is given up, including the sound lastBanner
  // entry.
  ASSERT_TRUE(WriteFileDurably(file, "{\"lastBanner\": \"12\", \"bad\""));
  {
    FilePlainPrefs prefs(paths, log);
    EXPECT_TRUE(prefs.Entries().empty());
    EXPECT_TRUE(AnyLine(log.Take(), "damaged or unreadable"));
    EXPECT_EQ(CountWithPrefix(dir.path(), "plain_prefs.json.damaged-"), 1u);
  }
  // This file parses, so only the number is skipped, with a log line naming its key, and
  // lastBanner is kept.
  ASSERT_TRUE(WriteFileDurably(file, "{\"lastBanner\": \"12\", \"bad\": 5}"));
  FilePlainPrefs prefs(paths, log);
  EXPECT_EQ(prefs.GetString("lastBanner", "0"), "12");
  EXPECT_FALSE(prefs.HasKey("bad"));
  EXPECT_TRUE(AnyLine(log.Take(), "\"bad\""));
}

}  // namespace
}  // namespace velkora::platform
