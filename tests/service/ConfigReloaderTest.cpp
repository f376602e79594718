/*
 * Exercises ConfigReloader against a real file that the tests rewrite, break and delete. The
 * fixture writes a first good config, builds the reloader on it and gathers its log lines in log_.
 * Each test then changes the file, triggers a reload by hand or through the watcher, and compares
 * the current reply table and the log with what should have happened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "ConfigText.h"
#include "TempDir.h"
#include "service/ConfigError.h"
#include "service/ConfigReloader.h"

namespace velkora::service {
namespace {

using test::ConfigText;
using test::TempDir;

class ConfigReloaderTest : public ::testing::Test {
 protected:
  ConfigText with_version(const std::string& version) {
    ConfigText text;
    text.version = version;
    return text;
  }

  // The file must be written first, since the constructor loads it and throws on a bad one. The
  // callback captures the fixture, so the returned reloader must not outlive it; tests keep it in
  // a local variable, which is destroyed earlier.
  std::unique_ptr<ConfigReloader> start(const std::string& version) {
    file_ = folder_.write("velkora.conf", with_version(version).text());
    return std::make_unique<ConfigReloader>(
        file_, [this](const std::string& line) { log_.push_back(line); });
  }

  TempDir folder_;
  std::string file_;
  std::vector<std::string> log_;
};

TEST_F(ConfigReloaderTest, AGoodFileReplacesTheRepliesWhileHeldOnesStayIntact) {
  const auto config = start("7");
  // Holding the shared pointer keeps the old table alive after the reloader switches to a new one.
  const std::shared_ptr<const ReplyTable> held = config->current();

  folder_.write("velkora.conf", with_version("8").text());
  EXPECT_TRUE(config->reload("SIGHUP"));

  EXPECT_EQ(config->current()->version(), "8");
  EXPECT_EQ(held->version(),
            "7");  // a request that began before the reload ends with what it began with
  // Exactly one line, so the successful load at start logged nothing.
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0], "config reloaded from " + file_ + " (SIGHUP)");
}

TEST_F(ConfigReloaderTest, ABadFileKeepsTheLastGoodConfig) {
  const auto config = start("7");
  ConfigText bad = with_version("8");
  bad.banner_show = "maybe";
  folder_.write("velkora.conf", bad.text());

  EXPECT_FALSE(config->reload("SIGHUP"));
  EXPECT_EQ(config->current()->version(), "7");
  ASSERT_EQ(log_.size(), 1u);
  // The 4 is the line of banner.show in the text ConfigText writes.
  EXPECT_EQ(log_[0],
            "config not reloaded (SIGHUP): " + file_ +
                ":4: banner.show must be true or false (or 1/0, yes/no, on/off), not \"maybe\"; "
                "the last good config stays in force");

  // A file that has vanished is treated like a bad one: the reload fails and version 7 stays.
  std::filesystem::remove(file_);
  EXPECT_FALSE(config->reload("SIGHUP"));
  EXPECT_EQ(config->current()->version(), "7");
}

TEST_F(ConfigReloaderTest, NoticesChangesAndReportsABadFileOnce) {
  const auto config = start("7");
  EXPECT_FALSE(config->reload_if_changed());
  EXPECT_TRUE(log_.empty());

  folder_.write("velkora.conf", "version = 8\n");  // the rest not written yet
  EXPECT_FALSE(config->reload_if_changed());
  // The file has not changed since the failed attempt, so this call neither succeeds nor logs
  // again.
  EXPECT_FALSE(config->reload_if_changed());
  EXPECT_EQ(log_.size(), 1u);

  folder_.write("velkora.conf", with_version("8").text());
  EXPECT_TRUE(config->reload_if_changed());
  EXPECT_EQ(config->current()->version(), "8");

  std::filesystem::remove(file_);
  EXPECT_FALSE(config->reload_if_changed());
  EXPECT_FALSE(config->reload_if_changed());
  // Three lines in all: the half-written file, the good reload to version 8, and the missing file,
  // which is reported once although it was checked twice.
  EXPECT_EQ(log_.size(), 3u);
  EXPECT_EQ(config->current()->version(), "8");
}

TEST_F(ConfigReloaderTest, TheWatcherPicksUpAnEditedFile) {
  const auto config = start("7");
  config->start_watching(std::chrono::milliseconds(10));
  folder_.write("velkora.conf", with_version("9").text());
  // Polls for up to 500 × 10 ms, about 5 seconds, and leaves as soon as the new version shows, so
  // a slow machine does not fail the test.
  for (int i = 0; i < 500 && config->current()->version() != "9"; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  config->stop_watching();
  EXPECT_EQ(config->current()->version(), "9");
}

TEST(ConfigReloader, ABadFileAtStartIsAnError) {
  const TempDir folder;
  const std::string file = folder.write("velkora.conf", "version = 7\n");
  EXPECT_THROW(ConfigReloader(file, [](const std::string&) {}), ConfigError);
}

}  // namespace
}  // namespace velkora::service
