/*
 * Checks that a whole-file write either replaces its target completely or leaves it as it was, and
 * that reads refuse folders, pipes and files over a given limit. The tests write with
 * WriteFileDurably and read back with ReadWholeFile, each in a TempDir of its own. The last test
 * forks a real writer, kills it at varying moments and judges the file from the parent.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "TempDir.h"
#include "platform/DurableFile.h"

namespace velkora::platform {
namespace {

TEST(DurableFile, WritesReplacesAndReadsWholeFiles) {
  test::TempDir dir;
  auto path = dir / "ListWord";
  EXPECT_FALSE(ReadWholeFile(path).has_value());
  ASSERT_TRUE(WriteFileDurably(path,
                               "\xEF\xBB\xBF"
                               "0\n2\n"));
  EXPECT_EQ(*ReadWholeFile(path),
            "\xEF\xBB\xBF"
            "0\n2\n");
  ASSERT_TRUE(WriteFileDurably(path, ""));
  // Empty content is still content: the optional holds "" here, while the missing file above gave
  // no value.
  EXPECT_EQ(*ReadWholeFile(path), "");
  // Only the file itself is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(DurableFile, AFailedWriteSaysWhyAndKeepsTheOldContent) {
  test::TempDir dir;
  std::string error;
  EXPECT_FALSE(WriteFileDurably(dir / "missing" / "file", "x", &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;

  // The target is a non-empty folder: the rename fails after the temporary file was written.
  auto target = dir / "taken";
  std::filesystem::create_directories(target / "inner");
  EXPECT_FALSE(WriteFileDurably(target, "x", &error));
  EXPECT_TRUE(std::filesystem::is_directory(target));
  // The temporary file sits beside its target, "taken" becoming ".taken.tmp", so a failed rename
  // has to remove it as well.
  EXPECT_FALSE(std::filesystem::exists(dir / ".taken.tmp"));
}

TEST(DurableFile, ReadsOnlyRegularFilesUnderTheLimit) {
  test::TempDir dir;
  std::string why;
  EXPECT_FALSE(ReadWholeFile(dir / "missing", kDataFileLimit, &why).has_value());
  EXPECT_EQ(why, "") << "missing is no refusal";
  std::filesystem::create_directory(dir / "folder");
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);  // opened without waiting for a writer
  // The limit is inclusive: with a limit of 100, a file of 101 bytes is refused and one of 100
  // bytes is read.
  ASSERT_TRUE(WriteFileDurably(dir / "big", std::string(101, 'x')));
  ASSERT_TRUE(WriteFileDurably(dir / "fits", std::string(100, 'x')));
  for (const char* name : {"folder", "pipe", "big"}) {
    // Without this, the reason left by the previous name would satisfy the check below.
    why.clear();
    EXPECT_FALSE(ReadWholeFile(dir / name, 100, &why).has_value()) << name;
    EXPECT_NE(why, "") << name;
  }
  EXPECT_EQ(ReadWholeFile(dir / "fits", 100, &why)->size(), 100u);
}

TEST(DurableFile, SetAsideMovesTheFileToADatedName) {
  test::TempDir dir;
  auto path = dir / "plain_prefs.json";
  ASSERT_TRUE(WriteFileDurably(path, "broken"));
  auto first = SetFileAside(path);
  ASSERT_TRUE(WriteFileDurably(path, "broken again"));
  auto second = SetFileAside(path);
  EXPECT_FALSE(std::filesystem::exists(path));
  // Both files are set aside within moments of each other, so the name must differ by more than a
  // coarse time, or the second would replace the first.
  EXPECT_NE(first, second);
  EXPECT_EQ(*ReadWholeFile(first), "broken");
  EXPECT_EQ(*ReadWholeFile(second), "broken again");
  EXPECT_NE(first.filename().string().find("plain_prefs.json.damaged-"), std::string::npos);
}

// A writer killed at any moment leaves the old or the new content whole.
TEST(DurableFile, AKilledWriterNeverLeavesAMixedFile) {
  test::TempDir dir;
  auto path = dir / "progress";
  // Large enough that a kill often lands inside write() or fsync().
  const std::string a(256 * 1024, 'a');
  // The two contents differ in length (256 KiB against 328 KiB) and b changes letter halfway, so a
  // file that is cut short or mixed equals neither.
  const std::string b = std::string(128 * 1024, 'b') + std::string(200 * 1024, 'B');
  ASSERT_TRUE(WriteFileDurably(path, a));

  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delay_us(0, 8000);
  int saw_a = 0, saw_b = 0;
  for (int round = 0; round < 300; ++round) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child never leaves this loop, so it cannot run on into the parent's checks.
      for (int i = 0;; ++i) WriteFileDurably(path, i % 2 == 0 ? b : a);
    }
    usleep(static_cast<useconds_t>(delay_us(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    // Reaping the child first makes sure no rename of its can happen during the read below.
    waitpid(pid, &status, 0);
    auto content = ReadWholeFile(path);
    ASSERT_TRUE(content.has_value()) << "round " << round;
    bool whole_a = *content == a, whole_b = *content == b;
    ASSERT_TRUE(whole_a || whole_b) << "round " << round << ": " << content->size() << " bytes";
    saw_a += whole_a;
    saw_b += whole_b;
  }
  // Both contents turned up, so the kills did land at different points of the writes.
  EXPECT_GT(saw_a, 0);
  EXPECT_GT(saw_b, 0);
}

}  // namespace
}  // namespace velkora::platform
