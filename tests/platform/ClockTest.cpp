/*
 * Checks the clocks, above all the one that keeps a trusted time when the device clock is changed.
 * SecureClock reads a scripted device clock, takes its wall time while that runs forward, and
 * otherwise continues from the last trusted time at the monotonic rate. Save writes that time to
 * clock.json and, when a store is given, there as well, so a new SecureClock over the same paths
 * acts as a restart. An HTTP date can correct the time in either run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "platform/DurableFile.h"
#include "platform/FileSecurePrefs.h"
#include "platform/Paths.h"
#include "backends/headless/RecordingLog.h"
#include "backends/headless/ScriptedClock.h"
#include "platform/SecureClock.h"
#include "backends/desktop/SystemClock.h"

namespace velkora::platform {
namespace {

DateTime Start() {
  return *DateTime::ParseIso("2026-03-01T12:00:00", DateTimeKind::Local);
}

TEST(ScriptedClock, FramesMoveBothClocksAndShiftsOnlyTheWall) {
  ScriptedClock clock(Start(), 210);
  // A sixtieth of a second is 166666.67 ticks of 100 ns. Cutting each step to whole ticks would
  // give 9999960 after 60 frames and rounding each would give 10000020, so the exact second below
  // shows that the fractions are carried.
  for (int i = 0; i < 60; ++i) clock.Advance(1.0 / 60.0);
  EXPECT_EQ(clock.NowLocal().Format(), "2026-03-01T12:00:01.0000000");
  EXPECT_EQ(clock.MonotonicTicks(), DateTime::kTicksPerSecond);
  clock.Shift(-3600);
  EXPECT_EQ(clock.NowLocal().Format(), "2026-03-01T11:00:01.0000000");
  EXPECT_EQ(clock.MonotonicTicks(), DateTime::kTicksPerSecond);
  EXPECT_EQ(clock.UtcOffsetMinutes(), 210);
  EXPECT_EQ(clock.NowLocal().Kind(), DateTimeKind::Local);
}

TEST(SystemClock, LocalTimeIsUtcPlusTheOffset) {
  SystemClock clock;
  DateTime local = clock.NowLocal();
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_GT(local.Year(), 2020);
  // The offset looked up for this local time must equal the current one. The real clock is read
  // here, so the test compares values with each other and not with fixed times.
  EXPECT_EQ(clock.Zone().MinutesAtLocal(local.Ticks()), clock.UtcOffsetMinutes());
}

// Members are built in the order they are declared, so dir has to come before the paths made from
// it. gtest makes a new fixture for each test, so no state file carries over.
class SecureClockTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  Paths paths{dir.path()};
  RecordingLog log;
  ScriptedClock device{Start(), 210};

  // The one scripted device serves as both wall clock and monotonic source. Calling this again
  // after the first clock is gone stands for a restart, and no store is passed, so only the state
  // file carries the time over.
  std::unique_ptr<SecureClock> Make() {
    return std::make_unique<SecureClock>(device, device, paths, log);
  }
  static std::string Now(SecureClock& c) { return c.NowLocal().Format(); }
};

TEST_F(SecureClockTest, FollowsTheDeviceClockForward) {
  auto clock = Make();
  EXPECT_EQ(Now(*clock), "2026-03-01T12:00:00.0000000");
  device.Advance(10);
  EXPECT_EQ(Now(*clock), "2026-03-01T12:00:10.0000000");
  device.Shift(86400);  // a day later without the game running frames: accepted
  EXPECT_EQ(Now(*clock), "2026-03-02T12:00:10.0000000");
  EXPECT_EQ(clock->UtcOffsetMinutes(), 210);
}

TEST_F(SecureClockTest, SettingTheDeviceClockBackDoesNotTurnTimeBack) {
  auto clock = Make();
  device.Advance(100);
  // This read matters: it makes 12:01:40 the trusted time before the device is set back.
  DateTime before = clock->NowLocal();
  device.Shift(-7200);
  EXPECT_EQ(clock->NowLocal(), before) << "time stands where it was trusted";
  device.Advance(30);
  EXPECT_DOUBLE_EQ(clock->NowLocal() - before, 30.0) << "and goes on at the monotonic rate";
  auto lines = log.Take();
  // The clock was read twice while the device was behind, but the setback is reported only once.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("7200 s behind"), std::string::npos) << lines[0];
  // Once the device clock is past the trusted time again it is followed again.
  device.Shift(7300);
  // The device moved 30 - 7200 + 7300 = 130 seconds since the first read, so the time matches the
  // device again and not the monotonic count, which is still at 30.
  EXPECT_DOUBLE_EQ(clock->NowLocal() - before, 130.0);
}

TEST_F(SecureClockTest, TheLastTrustedTimeSurvivesARestart) {
  {
    auto clock = Make();
    device.Advance(500);
    clock->NowLocal();
    clock->Save();
  }
  // The app is closed; the player sets the clock back a day and starts it again.
  device.Shift(-86400);
  auto clock = Make();
  // 500 seconds after 12:00:00 is 12:08:20, the saved time, although the device now shows the day
  // before.
  EXPECT_EQ(Now(*clock), "2026-03-01T12:08:20.0000000");
  // A time-zone change is not a clock change: the same instant, shown in the new zone.
  device.SetUtcOffset(0);
  // The offset falls from 210 minutes to 0, so the same instant reads 3:30 earlier: 12:08:20
  // becomes 08:38:20.
  EXPECT_EQ(Now(*clock), "2026-03-01T08:38:20.0000000");
}

TEST_F(SecureClockTest, ATamperedStateFileIsSetAsideAndGivesNoFloor) {
  {
    auto clock = Make();
    device.Advance(500);
    clock->Save();
  }
  auto file = paths.Join("clock.json");
  auto doc = nlohmann::json::parse(*ReadWholeFile(file));
  // Only the time is moved, ten days ahead, and the rest of the file stays as it was, so the file
  // no longer passes its check. The ticks are kept as text, hence the conversions both ways.
  doc["utc"] =
      std::to_string(std::stoll(doc["utc"].get<std::string>()) + 10 * DateTime::kTicksPerDay);
  ASSERT_TRUE(WriteFileDurably(file, doc.dump()));
  auto clock = Make();
  EXPECT_EQ(Now(*clock), "2026-03-01T12:08:20.0000000") << "the forged future time is not taken";
  auto lines = log.Take();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("failed its check"), std::string::npos);
}

TEST_F(SecureClockTest, ATrustedTimeCorrectsADeviceClockSetAhead) {
  auto clock = Make();
  device.Shift(3 * 86400);  // set ahead to open a cooldown
  EXPECT_EQ(Now(*clock), "2026-03-04T12:00:00.0000000");
  // Reply Date: the real time, 12:00 local at +3:30 is 08:30 UTC.
  ASSERT_TRUE(clock->ObserveHttpDate("Sun, 01 Mar 2026 08:30:05 GMT"));
  // 08:30:05 UTC plus 3:30 is 12:00:05, so the trusted date wins over a device that is three days
  // ahead.
  EXPECT_EQ(Now(*clock), "2026-03-01T12:00:05.0000000");
  device.Advance(60);
  EXPECT_EQ(Now(*clock), "2026-03-01T12:01:05.0000000");
  EXPECT_FALSE(clock->ObserveHttpDate("yesterday"));

  // The correction outlives the run, until a trusted time agrees with the device again.
  clock.reset();
  clock = Make();
  // Save is not called in this test, yet the new clock still has the correction. The device itself
  // shows 12:01:00 three days later.
  EXPECT_EQ(Now(*clock), "2026-03-01T12:01:05.0000000");
  // Takes back the three days and adds the 5 seconds the device was short, so it agrees exactly
  // with the date observed next.
  device.Shift(-3 * 86400 + 5);
  ASSERT_TRUE(clock->ObserveHttpDate("Sun, 01 Mar 2026 08:31:05 GMT"));
  device.Advance(1);
  EXPECT_EQ(Now(*clock), "2026-03-01T12:01:06.0000000");
}

TEST_F(SecureClockTest, SmallDisagreementsWithTheTrustedTimeAreIgnored) {
  auto clock = Make();
  // 90 s apart: network delay and drift, not tampering.
  ASSERT_TRUE(clock->ObserveHttpDate("Sun, 01 Mar 2026 08:28:30 GMT"));
  // 08:28:30 UTC is 11:58:30 local, 90 seconds behind the device. The date is accepted, but the
  // time does not move and nothing is logged.
  EXPECT_EQ(Now(*clock), "2026-03-01T12:00:00.0000000");
  EXPECT_TRUE(log.Take().empty());
}

// With the tamper-resistant store beside the state file, the floor survives the state
// file being deleted, damaged or put back from an older copy.
TEST_F(SecureClockTest, TheStoreKeepsTheFloorWhenTheStateFileIsRolledBack) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path& file, const std::string& old_copy)> act;
  } const cases[] = {
      {"state file deleted", [](auto& file, auto&) { std::filesystem::remove(file); }},
      {"older state file put back",
       [](auto& file, auto& old_copy) { ASSERT_TRUE(WriteFileDurably(file, old_copy)); }},
      {"state file damaged", [](auto& file, auto&) { ASSERT_TRUE(WriteFileDurably(file, "{")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own directory and device, so the damage done in one cannot reach the next.
    test::TempDir here;
    Paths p{here.path()};
    ScriptedClock dev{Start(), 210};
    auto file = p.Join("clock.json");
    std::string old_copy;
    {
      FileSecurePrefs store(p, log);
      SecureClock clock(dev, dev, p, log, &store);
      clock.Save();
      // Copied after the save at 12:00 and before the one at 13:00, so putting it back offers a
      // floor that is an hour too early.
      old_copy = *ReadWholeFile(file);
      dev.Advance(3600);
      clock.NowLocal();
      clock.Save();
    }
    c.act(file, old_copy);
    dev.Shift(-86400);  // and the device clock set back a day
    // Drops the lines logged so far, so the check below sees only what the restart reports.
    log.Take();
    FileSecurePrefs store(p, log);
    SecureClock clock(dev, dev, p, log, &store);
    // 13:00 is the later save and can come only from the store: the old copy holds 12:00 and the
    // device shows 13:00 of the day before.
    EXPECT_EQ(Now(clock), "2026-03-01T13:00:00.0000000");
    auto lines = log.Take();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("store's trusted time is the floor") != std::string::npos ||
             l.find("the later trusted time is the floor") != std::string::npos;
    })) << "the disagreement is logged";
  }
}

TEST_F(SecureClockTest, StateFileAndStoreAgreeAfterASave) {
  FileSecurePrefs store(paths, log);
  {
    SecureClock clock(device, device, paths, log, &store);
    device.Advance(90);
    clock.Save();
  }
  auto doc = nlohmann::json::parse(*ReadWholeFile(paths.Join("clock.json")));
  // The file keeps the ticks as text and the store as a number, so the number is converted before
  // comparing.
  EXPECT_EQ(std::to_string(store.GetLong(SecureClock::kStoreUtcKey, 0)), doc["utc"]);
  SecureClock again(device, device, paths, log, &store);
  EXPECT_EQ(Now(again), "2026-03-01T12:01:30.0000000");
  EXPECT_TRUE(log.Take().empty()) << "nothing to report when both agree";
}

}  // namespace
}  // namespace velkora::platform
