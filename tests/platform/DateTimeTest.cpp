/*
 * Checks the date type's arithmetic and its text and 64-bit forms against fixed numbers. In the
 * 64-bit form the low 62 bits hold ticks of 100 ns and the top two hold the kind. A local value is
 * stored as its UTC instant, so both writing and reading it need an offset in minutes. The stored
 * text is that number in decimal and goes through the same decoding. Bad input yields an empty
 * optional, while arithmetic past either end stops at the limit.
 */
#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "platform/FixedUtcOffset.h"
#include "backends/headless/RecordingLog.h"

namespace velkora::platform {
namespace {

// Dereferences the result unchecked, so the parts must form a real date.
DateTime Local(int y, int mo, int d, int h, int mi, int s) {
  return *DateTime::FromParts(y, mo, d, h, mi, s, DateTimeKind::Local);
}

struct LocalCase {
  const char* name;
  DateTime local;
  int offset;
  int64_t binary;
};

// Worked through for the first row: 12:00 local is 639079632000000000 ticks, 210 minutes are
// 126000000000 ticks, and the difference with the top bit set, which subtracts 2^63, is
// -8584292530854775808. In the row before year 1, 01:00 less 3:30 is -2:30, which cannot be held
// as negative ticks.
TEST(DateTimeBinary, LocalValuesEncodeAsTheirUtcInstantAndComeBack) {
  const LocalCase cases[] = {
      {"tehran", Local(2026, 3, 1, 12, 0, 0), 210, -8584292530854775808},
      {"utc zone", Local(2026, 3, 1, 12, 0, 0), 0, -8584292404854775808},
      {"west", Local(2026, 3, 1, 12, 0, 0), -300, -8584292224854775808},
      {"leap day, +14h", Local(2024, 2, 29, 23, 59, 59), 840, -8584924060864775808},
      // Before 0001-01-01 in UTC: 2^62 is added.
      {"negative utc", Local(1, 1, 1, 1, 0, 0), 210, -4611686108427387904},
      {"utc past the range", Local(9999, 12, 31, 23, 59, 59), -720, -6067992628864775808},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.local.ToBinary(c.offset), c.binary);
    // The kind bit of a local value is the sign bit, which is why the number is below zero.
    EXPECT_LT(c.binary, 0) << "a local value's text starts with a minus sign";
    auto back = DateTime::FromBinary(c.binary, c.offset);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, c.local);
  }
}

// The reader's offset is added to the stored instant, so 08:30 UTC reads as 03:30 at -300. A
// negative sum gains one day: 1:00 less 5:00 is -4:00 and becomes 20:00, and the wrapped -2:30
// becomes 21:30. These two do not give back the original date.
TEST(DateTimeBinary, DecodingLocalValuesUsesTheDeviceOffsetOfTheReadingRun) {
  struct Case {
    const char* name;
    int64_t binary;
    int offset;
    const char* expected;
  } const cases[] = {
      // Same instant, device moved from +3:30 to UTC: the moment is kept.
      {"zone changed", -8584292530854775808, 0, "2026-03-01T08:30:00.0000000"},
      {"zone changed west", -8584292530854775808, -300, "2026-03-01T03:30:00.0000000"},
      // 1 h UTC on day one at -5 h is negative: one day is added.
      {"negative sum", static_cast<int64_t>(0x8000000000000000ull | 36000000000ull), -300,
       "0001-01-01T20:00:00.0000000"},
      // The "2^62 added" form read at offset 0 is negative too.
      {"wrapped read at utc", -4611686108427387904, 0, "0001-01-01T21:30:00.0000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto t = DateTime::FromBinary(c.binary, c.offset);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->Kind(), DateTimeKind::Local);
    EXPECT_EQ(t->Format(), c.expected);
  }
}

TEST(DateTimeBinary, UtcAndNoZoneValuesCarryTheirKindBits) {
  DateTime utc = *DateTime::FromParts(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc);
  DateTime plain = *DateTime::FromParts(2026, 3, 1, 12, 0, 0);
  // A UTC value has 2^62 added to its ticks and a value without a zone has nothing added, so the
  // offset of 210 changes neither.
  EXPECT_EQ(utc.ToBinary(210), 5250765650427387904);
  EXPECT_EQ(plain.ToBinary(210), 639079632000000000);
  EXPECT_EQ(DateTime().ToBinary(210), 0);
  for (const DateTime& t : {utc, plain, DateTime(DateTime::kMaxTicks, DateTimeKind::Utc)}) {
    // Written at offset 0 and read at 330 on purpose: a value that used either offset would come
    // back shifted.
    auto back = DateTime::FromBinary(t.ToBinary(0), 330);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, t) << "the offset does not touch UTC or no-zone values";
  }
}

TEST(DateTimeBinary, TickCountsOutsideTheRangeDecodeToNothing) {
  const int64_t past_max = DateTime::kMaxTicks + 1;
  EXPECT_FALSE(DateTime::FromBinary(past_max, 0).has_value());
  // 2^62 - 1 is the largest number with no kind bit set, far above the last valid tick.
  EXPECT_FALSE(DateTime::FromBinary(static_cast<int64_t>((1ull << 62) - 1), 0).has_value());
  EXPECT_FALSE(
      DateTime::FromBinary(static_cast<int64_t>(0x4000000000000000ull | past_max), 0).has_value());
  // Local: the UTC instant is the last tick; a positive offset pushes it past the end.
  EXPECT_FALSE(
      DateTime::FromBinary(static_cast<int64_t>(0x8000000000000000ull | DateTime::kMaxTicks), 60)
          .has_value());
  // The same bits are valid at -60, because the offset brings the sum back one hour inside the
  // range. Validity therefore depends on the reader's offset too.
  EXPECT_TRUE(
      DateTime::FromBinary(static_cast<int64_t>(0x8000000000000000ull | DateTime::kMaxTicks), -60)
          .has_value());
}

TEST(DateTimeStoredText, ReadsBackWhatWasWritten) {
  FixedUtcOffset zone(210);
  // The extra half second puts 5000000 ticks below the whole second, so a text form that kept only
  // seconds would fail here.
  DateTime t = Local(2026, 3, 1, 12, 0, 0).AddSeconds(86400.5);
  std::string text = t.ToStoredText(zone);
  EXPECT_EQ(text[0], '-');
  RecordingLog log;
  auto back = DateTime::ParseStored(text, zone, &log);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, t);
  EXPECT_TRUE(log.Take().empty());
}

// Zero, also written as -0, means never set and gives no value and no log line. Text that cannot
// be read also gives no value but logs one line. The smallest 64-bit number is the exception: it
// is the local kind bit with tick 0, so it decodes to a real value.
TEST(DateTimeStoredText, NeverSetAndBadTextsReadAsNothingStored) {
  FixedUtcOffset zone(0);
  struct Case {
    const char* text;
    bool logged;
  } const cases[] = {
      {"0", false},
      {"-0", false},
      {"", true},
      {"abc", true},
      {"12x", true},
      {"1.5", true},
      {"99999999999999999999", true},   // past 64 bits
      {"4611686018427387903", true},    // no-zone ticks past 9999-12-31
      {"-9223372036854775808", false},  // 0x8000...: local UTC tick 0 is fine
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A new log for each text, so the count belongs to that text alone.
    RecordingLog log;
    auto t = DateTime::ParseStored(c.text, zone, &log);
    EXPECT_EQ(log.Take().size(), c.logged ? 1u : 0u);
    // Wrapped in a string_view so that the characters are compared and not the pointers.
    if (std::string_view(c.text) == "-9223372036854775808") {
      ASSERT_TRUE(t.has_value());
      EXPECT_EQ(t->Ticks(), 0);
    } else {
      EXPECT_FALSE(t.has_value());
    }
  }
  // Surrounding white space is tolerated, as the stored form is read leniently.
  EXPECT_TRUE(DateTime::ParseStored(" -8584292404854775808\n", zone).has_value());
}

TEST(DateTimeArithmetic, SecondsAndSpanComponents) {
  DateTime a = Local(2026, 3, 1, 23, 0, 0);
  DateTime b = a.AddSeconds(86400);
  EXPECT_EQ(b.Format(), "2026-03-02T23:00:00.0000000");
  EXPECT_EQ(b.Kind(), DateTimeKind::Local);
  EXPECT_DOUBLE_EQ(b - a, 86400.0);
  EXPECT_DOUBLE_EQ(a - b, -86400.0);
  // 0.00000005 s is half a tick, and half rounds up to one.
  EXPECT_EQ(a.AddSeconds(0.00000005).Ticks() - a.Ticks(), 1) << "rounded to the nearest tick";

  struct Case {
    double seconds;
    int64_t days;
    int hours, minutes, secs;
  } const spans[] = {
      {90061.9, 1, 1, 1, 1},
      {86399.99, 0, 23, 59, 59},
      {0.999, 0, 0, 0, 0},
      {-3661.5, 0, -1, -1, -1},
  };
  // Parts are cut toward zero and carry the sign of the span: 90061.9 is one day, hour, minute and
  // second, and -3661.5 gives -1 for hours, minutes and seconds but 0 days. 86399.99 stays at
  // 23:59:59 and does not round up to a day.
  for (const auto& c : spans) {
    TimeSpan s = TimeSpan::FromSeconds(c.seconds);
    EXPECT_EQ(s.Days(), c.days) << c.seconds;
    EXPECT_EQ(s.Hours(), c.hours) << c.seconds;
    EXPECT_EQ(s.Minutes(), c.minutes) << c.seconds;
    EXPECT_EQ(s.Seconds(), c.secs) << c.seconds;
    // The tolerance is one tick, since a span holds whole ticks.
    EXPECT_NEAR(s.TotalSeconds(), c.seconds, 1e-7);
  }
  // Sums that leave the range stop at the last or first tick and do not wrap round.
  EXPECT_EQ(DateTime(DateTime::kMaxTicks - 5).AddSeconds(1e9).Ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(DateTime(5).AddSeconds(-1e9).Ticks(), 0);
}

TEST(DateTimeText, PartsIsoAndHttpDates) {
  // 2025 is no leap year, while 2000 is one because it divides by 400. There is no year 0, and
  // April has 30 days.
  EXPECT_FALSE(DateTime::FromParts(2025, 2, 29, 0, 0, 0).has_value());
  EXPECT_TRUE(DateTime::FromParts(2000, 2, 29, 0, 0, 0).has_value());
  EXPECT_FALSE(DateTime::FromParts(0, 1, 1, 0, 0, 0).has_value());
  EXPECT_FALSE(DateTime::FromParts(2025, 4, 31, 0, 0, 0).has_value());
  EXPECT_EQ(DateTime(DateTime::kMaxTicks).Format(), "9999-12-31T23:59:59.9999999");
  EXPECT_EQ(DateTime().Format(), "0001-01-01T00:00:00.0000000");
  EXPECT_EQ(DateTime(DateTime::kUnixEpochTicks).Format(), "1970-01-01T00:00:00.0000000");

  auto iso = DateTime::ParseIso("2026-03-01T12:34:56.25", DateTimeKind::Local);
  ASSERT_TRUE(iso.has_value());
  // The fraction is read as a decimal, so .25 fills up to 2500000 ticks and not 25.
  EXPECT_EQ(iso->Format(), "2026-03-01T12:34:56.2500000");
  EXPECT_EQ(iso->Kind(), DateTimeKind::Local);
  // Refused in turn: no time part, month 13, hour 24, a dot without digits, eight fraction digits
  // where a tick allows seven, and slashes for dashes.
  for (const char* bad :
       {"2026-03-01", "2026-13-01T00:00:00", "2026-03-01T24:00:00", "2026-03-01T12:00:00.",
        "2026-03-01T12:00:00.12345678", "2026/03/01T12:00:00"}) {
    EXPECT_FALSE(DateTime::ParseIso(bad).has_value()) << bad;
  }

  auto http = DateTime::ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT");
  ASSERT_TRUE(http.has_value());
  EXPECT_EQ(http->Format(), "1994-11-06T08:49:37.0000000");
  EXPECT_EQ(http->Kind(), DateTimeKind::Utc);
  // Only the fixed-length form ending in GMT is taken; the older long-weekday form, an unknown
  // month, another zone and empty text all give nothing.
  for (const char* bad : {"Sunday, 06-Nov-94 08:49:37 GMT", "Sun, 06 Nox 1994 08:49:37 GMT",
                          "Sun, 06 Nov 1994 08:49:37 PST", ""}) {
    EXPECT_FALSE(DateTime::ParseHttpDate(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace velkora::platform
