// Saves handed to the writer thread reach the disk in order and whole, reads see them
// at once, and nothing queued is lost when the game goes to the background or quits.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempDir.h"
#include "backends/headless/RecordingLog.h"
#include "platform/DurableFile.h"
#include "platform/DurableWriter.h"

namespace velkora::platform {
namespace {

class DurableWriterTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  RecordingLog log;
};

TEST_F(DurableWriterTest, AQueuedSaveIsReadBackBeforeItIsWrittenAndIsOnDiskAfterAFlush) {
  DurableWriter writer(log, /*held=*/true);
  DurableWriter::Install(&writer);
  uint64_t first = SaveFileDurably(dir / "ListWord", "one", log, "could not save");
  uint64_t second = SaveFileDurably(dir / "ListWord", "two", log, "could not save");
  EXPECT_GT(second, first);
  EXPECT_EQ(ReadWholeFile(dir / "ListWord"), "two");  // the queued copy
  EXPECT_FALSE(std::filesystem::exists(dir / "ListWord"));
  EXPECT_FALSE(writer.Written(second));

  writer.Hold(false);
  writer.Flush();
  EXPECT_TRUE(writer.Written(first));
  EXPECT_TRUE(writer.Written(second));
  DurableWriter::Install(nullptr);
  EXPECT_EQ(ReadWholeFile(dir / "ListWord"), "two");  // from the disk now
}

// A, B, A again: the second A may not overtake B, or a crash could leave A's new
// state beside B's old one. A writer killed right after its second rename shows what
// the disk holds in between.
TEST_F(DurableWriterTest, ASaveIsMergedOnlyIntoTheLastQueuedOneSoOrderBetweenFilesHolds) {
  auto queue = [&](DurableWriter& writer) {
    writer.Queue(dir / "a", "a1", "a");
    writer.Queue(dir / "b", "b1", "b");
    writer.Queue(dir / "a", "a2", "a");
    writer.Queue(dir / "a", "a3", "a");  // merged into the queued a2
  };
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DurableWriter writer(log, /*held=*/true);
    queue(writer);
    ArmKillPoint(KillPoint::kAfterRename, 2);
    writer.Hold(false);
    writer.Flush();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(ReadWholeFile(dir / "a"), "a1");
  EXPECT_EQ(ReadWholeFile(dir / "b"), "b1");

  DurableWriter writer(log, /*held=*/true);
  queue(writer);
  writer.Hold(false);
  writer.Flush();
  EXPECT_EQ(ReadWholeFile(dir / "a"), "a3");
  EXPECT_EQ(ReadWholeFile(dir / "b"), "b1");
}

TEST_F(DurableWriterTest, AFailedSaveIsLoggedWithWhatItWas) {
  DurableWriter writer(log);
  uint64_t t = writer.Queue(dir / "missing" / "prefs.json", "x", "cannot save plain prefs");
  writer.Flush();
  EXPECT_TRUE(writer.Written(t));
  auto lines = log.Take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("cannot save plain prefs: cannot create", 0), 0u) << lines[0];
}

TEST_F(DurableWriterTest, EndingTheWriterWritesEverythingStillQueued) {
  {
    DurableWriter writer(log, /*held=*/true);
    for (int i = 0; i < 50; ++i) writer.Queue(dir / ("f" + std::to_string(i % 7)), std::to_string(i), "f");
  }
  for (int i = 43; i < 50; ++i)
    EXPECT_EQ(ReadWholeFile(dir / ("f" + std::to_string(i % 7))), std::to_string(i));
}

TEST_F(DurableWriterTest, WithoutAnInstalledWriterSavesAreWrittenAtOnce) {
  EXPECT_EQ(SaveFileDurably(dir / "now", "x", log, "could not save"), 0u);
  EXPECT_EQ(ReadWholeFile(dir / "now"), "x");
  SaveFileDurably(dir / "missing" / "f", "x", log, "could not save");
  auto lines = log.Take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("could not save: ", 0), 0u);
}

}  // namespace
}  // namespace velkora::platform
