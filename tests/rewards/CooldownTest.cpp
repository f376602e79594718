// The cooldown: its stored form across time zones, its last second, a device clock set
// back, and stored deadlines that were deleted, edited or put back.

#include <gtest/gtest.h>

#include <functional>

#include "engine/Label.h"
#include "platform/PlainPrefs.h"
#include "platform/SecurePrefs.h"
#include "rewards/Cooldown.h"
#include "support/TestServices.h"

namespace velkora::test {
namespace {

using platform::DateTime;

constexpr float kDay = 86400;
const std::string kKey = "lastChaleshOpen";

struct CooldownWorld {
  TestServices t;
  platform::PlainPrefs& plain() { return t.headless.plain(); }
  platform::SecurePrefs& prefs() { return t.headless.prefs(); }
  platform::ScriptedClock& device() { return t.headless.wall_clock(); }
  /// A new user of the key, as when its scene loads again.
  Cooldown Fresh() {
    Cooldown c(kKey, kDay);
    c.Load(t.headless.services());
    return c;
  }
  double Remaining(Cooldown& c) { return c.Remaining().TotalSeconds(); }
};

TEST(Cooldown, NothingStoredIsReadyAtOnce) {
  CooldownWorld w;
  Cooldown c = w.Fresh();
  w.device().Advance(1.0 / 60);
  EXPECT_TRUE(c.IsReady());
  EXPECT_TRUE(c.Step(nullptr, nullptr, nullptr));
  EXPECT_FALSE(w.plain().HasKey(kKey)) << "reading writes nothing";
  EXPECT_TRUE(w.t.headless.log().Take().empty());
}

// A deadline keeps its instant whatever zone the device is in when it is read back.
TEST(Cooldown, TheStoredFormKeepsTheInstantAcrossTimeZones) {
  struct Case {
    int written_at, read_at;
  } const cases[] = {{210, -300}, {-300, 210}, {0, 840}, {-720, 0}, {330, 330}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.written_at) + " -> " + std::to_string(c.read_at));
    CooldownWorld w;
    w.device().SetUtcOffset(c.written_at);
    Cooldown used = w.Fresh();
    used.Use();
    const std::string text = w.plain().GetString(kKey, "0");
    EXPECT_EQ(text.front(), '-') << "a local deadline is stored with bit 63 set";
    EXPECT_EQ(std::to_string(w.prefs().GetLong(kKey, 0)), text) << "the copy is the same number";
    w.device().Advance(3600);
    // The device moves to another zone: the same instant, another wall-clock time.
    w.device().SetUtcOffset(c.read_at);
    w.device().Shift((c.read_at - c.written_at) * 60.0);
    Cooldown read = w.Fresh();
    EXPECT_DOUBLE_EQ(w.Remaining(read), kDay - 3600);
    DateTime local = read.ReadTimestamp(kKey, DateTime());
    EXPECT_EQ(local.Kind(), platform::DateTimeKind::Local);
    // 2026-03-02T12:00 at the writing offset, seen at the reading offset.
    const int64_t expect = DateTime::FromParts(2026, 3, 2, 12, 0, 0)->Ticks() +
                           int64_t{c.read_at - c.written_at} * DateTime::kTicksPerMinute;
    EXPECT_EQ(local.Ticks(), expect);
  }
}

TEST(Cooldown, TheLastSecondShowsZerosAndTheNextFrameOpens) {
  CooldownWorld w;
  Cooldown c = w.Fresh();
  c.Use();
  engine::Label h, m, s;
  w.device().Advance(3 * 3600 + 25 * 60 + 7.75);
  EXPECT_FALSE(c.Step(&h, &m, &s));
  EXPECT_EQ(h.text() + ":" + m.text() + ":" + s.text(), "20:34:52");
  w.device().Advance(kDay - (3 * 3600 + 25 * 60 + 7.75) - 1);
  EXPECT_FALSE(c.Step(&h, &m, &s));
  EXPECT_EQ(s.text(), "01");
  w.device().Advance(1.0 / 60);  // the last second
  EXPECT_FALSE(c.Step(&h, &m, &s));
  EXPECT_FALSE(c.IsReady());
  EXPECT_EQ(h.text() + ":" + m.text() + ":" + s.text(), "00:00:00");
  // Frames of 1/60 s up to the deadline: locked before it, open on the frame at it.
  int frames = 0;
  while (!c.Step(&h, &m, &s)) {
    w.device().Advance(1.0 / 60);
    ++frames;
  }
  EXPECT_EQ(frames, 59) << "the frame at the deadline opens";
  EXPECT_LE(w.Remaining(c), 0);
  EXPECT_GT(w.Remaining(c), -1.0 / 60);
}

TEST(Cooldown, HoursWrapAtADayAndFractionsAreDropped) {
  using platform::TimeSpan;
  struct Case {
    double seconds;
    const char* shown;
  } const cases[] = {{0.999, "00:00:00"}, {59.999, "00:00:59"}, {3600, "01:00:00"},
                     {86399.5, "23:59:59"}, {90061, "01:01:01"}};
  for (const auto& c : cases) {
    auto p = Cooldown::Countdown(TimeSpan::FromSeconds(c.seconds));
    EXPECT_EQ(p[0] + ":" + p[1] + ":" + p[2], c.shown) << c.seconds;
  }
}

TEST(Cooldown, SettingTheDeviceClockBackDoesNotShortenTheWait) {
  CooldownWorld w;
  Cooldown c = w.Fresh();
  c.Use();
  w.device().Advance(600);
  w.device().Shift(-kDay);
  EXPECT_DOUBLE_EQ(w.Remaining(c), kDay - 600);
  Cooldown again = w.Fresh();
  EXPECT_FALSE(again.IsReady());
  EXPECT_DOUBLE_EQ(w.Remaining(again), kDay - 600);
}

// Whatever happens to the plain value, the feature opens no sooner than the copy says.
TEST(Cooldown, APlainValueTamperedWithNeverOpensSooner) {
  struct Case {
    const char* name;
    std::function<void(CooldownWorld&)> tamper;
    double remaining;  // after the tampering, an hour into the wait
    const char* logged;
  } const cases[] = {
      {"deleted", [](CooldownWorld& w) { w.plain().SetString(kKey, "0"); }, kDay - 3600,
       "missing or unreadable"},
      {"not a number", [](CooldownWorld& w) { w.plain().SetString(kKey, "soon"); }, kDay - 3600,
       "not a number"},
      {"out of range",
       [](CooldownWorld& w) { w.plain().SetString(kKey, "3155378976000000000"); }, kDay - 3600,
       "out of range"},
      {"set to an earlier deadline",
       [](CooldownWorld& w) {
         Cooldown other(kKey, 1);
         other.Load(w.t.headless.services());
         w.plain().SetString(kKey, std::to_string(other.ReadTimestamp(kKey, DateTime())
                                                      .AddSeconds(-kDay)
                                                      .ToBinary(w.device().Zone())));
       },
       kDay - 3600, "earlier than its tamper-resistant copy"},
      {"set to a later deadline",
       [](CooldownWorld& w) {
         const int64_t later = w.prefs().GetLong(kKey, 0) + 600 * DateTime::kTicksPerSecond;
         w.plain().SetString(kKey, std::to_string(later));
       },
       kDay - 3000, "later than its tamper-resistant copy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CooldownWorld w;
    w.Fresh().Use();
    w.device().Advance(3600);
    c.tamper(w);
    w.t.headless.log().Take();
    Cooldown read = w.Fresh();
    EXPECT_FALSE(read.IsReady());
    EXPECT_DOUBLE_EQ(w.Remaining(read), c.remaining);
    EXPECT_TRUE(w.t.LogContains(c.logged));
  }
}

TEST(Cooldown, APlainValueWithoutACopyIsKeptAndGuardedFromThenOn) {
  CooldownWorld w;
  w.Fresh().Use();
  const std::string text = w.plain().GetString(kKey, "0");
  // A store without the copy: a deadline written before copies existed.
  w.prefs().SetLong(kKey, 0);
  Cooldown read = w.Fresh();
  EXPECT_DOUBLE_EQ(w.Remaining(read), kDay);
  EXPECT_TRUE(w.t.LogContains("no tamper-resistant copy"));
  EXPECT_EQ(std::to_string(w.prefs().GetLong(kKey, 0)), text);
}

TEST(Cooldown, BackgroundStoresAndForegroundReadsBack) {
  CooldownWorld w;
  Cooldown c = w.Fresh();
  c.Use();
  const std::string stored = w.plain().GetString(kKey, "0");
  w.plain().SetString(kKey, "0");
  w.prefs().SetLong(kKey, 0);
  c.OnPause(true);
  EXPECT_EQ(w.plain().GetString(kKey, "0"), stored);
  EXPECT_EQ(std::to_string(w.prefs().GetLong(kKey, 0)), stored);
  w.device().Advance(100);
  c.OnPause(false);
  EXPECT_DOUBLE_EQ(w.Remaining(c), kDay - 100);
  w.plain().SetString(kKey, "0");
  w.prefs().SetLong(kKey, 0);
  c.OnQuit();
  EXPECT_EQ(w.plain().GetString(kKey, "0"), stored);
}

TEST(Cooldown, ADeadlineFurtherThanOneWaitIsCutToTheWait) {
  // A clock corrected backwards by a trusted time leaves a deadline too far ahead.
  CooldownWorld w;
  w.device().Shift(30 * kDay);
  w.Fresh().Use();
  w.t.headless.clock().ObserveHttpDate("Sun, 01 Mar 2026 12:00:00 GMT");
  Cooldown read = w.Fresh();
  EXPECT_DOUBLE_EQ(w.Remaining(read), kDay);
  EXPECT_TRUE(w.t.LogContains("beyond the waiting period"));
}

}  // namespace
}  // namespace velkora::test
