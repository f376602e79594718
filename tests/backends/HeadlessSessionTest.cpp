// The headless session every harness shares: a new one is a fresh start of the app, and
// a frame is exactly 1/60 s of game time and of wall-clock time.

#include <gtest/gtest.h>

#include <filesystem>

#include "backends/headless/HeadlessSession.h"
#include "engine/Scene.h"
#include "menus/LevelManager.h"
#include "puzzle/GameManager.h"
#include "rewards/ChaleshTime.h"
#include "support/TestServices.h"

namespace velkora::test {
namespace {

TEST(HeadlessSession, ANewSessionStartsEveryRunWideValueAfresh) {
  const std::filesystem::path dir = FreshTempDir();
  {
    backends::HeadlessSession first({.services = DefaultHeadlessOptions(dir)});
    // What a run leaves behind: a typed answer, a win, a level, coins, a challenge wait.
    GameManager::level_answer = u"abc";
    GameManager::win = 3;
    GameManager::level_counter = 41;
    GameManager::coin = 250;
    LevelManager::number_level = 90;
    ChaleshTime::wait = true;
  }
  backends::HeadlessSession second({.services = DefaultHeadlessOptions(dir)});
  EXPECT_TRUE(GameManager::level_answer.empty());
  EXPECT_EQ(GameManager::win, 0);
  EXPECT_EQ(GameManager::level_counter, 0);
  EXPECT_EQ(static_cast<int>(GameManager::coin), 0);
  EXPECT_EQ(static_cast<int>(LevelManager::number_level), LevelManager::kLevels);
  EXPECT_FALSE(ChaleshTime::wait);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

TEST(HeadlessSession, SixtyFramesAreOneSecondOfGameAndWallClockTime) {
  TestServices t;
  t.engine.RegisterScene("S", [](engine::Scene& s) { s.CreateObject("a"); });
  ASSERT_TRUE(t.session.Load("S"));
  const engine::Ticks game = t.engine.time();
  const platform::DateTime wall = t.headless.clock().NowLocal();
  t.session.Wait(1.0);
  EXPECT_EQ(t.engine.time() - game, 60 * engine::kFrameTicks);
  EXPECT_DOUBLE_EQ(t.headless.clock().NowLocal() - wall, 1.0);
  EXPECT_FALSE(t.session.Load("Nowhere"));
}

}  // namespace
}  // namespace velkora::test
