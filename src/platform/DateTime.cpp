/*
 * Converts calendar moments between tick counts, date parts, text and a flagged 64-bit binary
 * form. The public constructor clamps, while the parsers and FromBinary check their input and
 * return nothing when it is bad. Dates go through a day count relative to 1970, shifted by
 * kDaysTo1970 to start at year 1. Stored deadlines pass through ToBinary and FromBinary, which
 * must agree on the flag bits and on how an instant before year 1 is wrapped.
 */
#include "platform/DateTime.h"

#include <algorithm>
#include <cstdio>

#include "platform/FixedUtcOffset.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/UtcOffset.h"

namespace velkora::platform {

namespace {

// The low 62 bits hold the ticks and the top two the kind. kMaxTicks, about 3.16e18, is below
// 2^62, about 4.61e18, so valid ticks never reach the flags.
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
constexpr uint64_t kUtcBit = uint64_t{1} << 62;
constexpr uint64_t kLocalBit = uint64_t{1} << 63;
constexpr int64_t kTicksCeiling = int64_t{1} << 62;
constexpr int64_t kDaysTo1970 = 719'162;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day at a year's end. 1970-01-01 becomes year
  // 1969, day 306: era 4, day 135080 of the era, and 4 * 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
  int64_t y;
  unsigned m, d;
};

// The inverse of DaysFromCivil. Day 59 gives era 4, year 370 of the era and day 0 of the
// March-based year, hence 1970-03-01.
Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {y + (m <= 2), m, d};
}

bool IsLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// `m` must be 1 to 12, as it indexes the table; FromParts tests the month before calling this.
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

Civil CivilOf(int64_t ticks) {
  return CivilFromDays(ticks / DateTime::kTicksPerDay - kDaysTo1970);
}

// Accepts digits only, with no sign or space. `out` may hold a partial number after a failure, so
// callers must not use it then.
bool ReadDigits(std::string_view s, size_t pos, size_t n, int& out) {
  if (pos + n > s.size()) return false;
  out = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind)
    : ticks_(std::clamp<int64_t>(ticks, 0, kMaxTicks)), kind_(kind) {}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute,
                                            int second, DateTimeKind kind) {
  // Second 60 is refused here, so a parser that wants to accept a leap second has to map it first.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59) {
    return std::nullopt;
  }
  int64_t days =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
  int64_t secs = days * 86400 + int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
  return DateTime(secs * kTicksPerSecond, kind);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view s, DateTimeKind kind) {
  int y, mo, d, h, mi, se;
  // The length test comes first because the tests after it index fixed positions.
  if (s.size() < 19 || s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != ' ') ||
      s[13] != ':' || s[16] != ':' || !ReadDigits(s, 0, 4, y) || !ReadDigits(s, 5, 2, mo) ||
      !ReadDigits(s, 8, 2, d) || !ReadDigits(s, 11, 2, h) || !ReadDigits(s, 14, 2, mi) ||
      !ReadDigits(s, 17, 2, se)) {
    return std::nullopt;
  }
  int64_t fraction = 0;
  if (s.size() > 19) {
    // Counts what follows the dot. A lone dot or a zone suffix such as "Z" is refused.
    size_t digits = s.size() - 20;
    if (s[19] != '.' || digits == 0 || digits > 7) return std::nullopt;
    int v;
    if (!ReadDigits(s, 20, digits, v)) return std::nullopt;
    fraction = v;
    // Scales the fraction to seven digits, which are ticks: ".5" becomes 5 and then 5,000,000,
    // half a second.
    for (size_t i = digits; i < 7; ++i) fraction *= 10;
  }
  auto t = FromParts(y, mo, d, h, mi, se, kind);
  if (!t) return std::nullopt;
  return DateTime(t->ticks_ + fraction, kind);
}

DateTime DateTime::AddSeconds(double seconds) const {
  return Add(TimeSpan::FromSeconds(seconds));
}

DateTime DateTime::Add(TimeSpan span) const {
  // Both sides are far from overflow: ticks < 2^62 and |span| <= 9e18 < 2^63 - 2^62.
  int64_t room_up = kMaxTicks - ticks_;
  // Comparing with the room left avoids forming a sum above the maximum. A sum below zero is
  // raised to 0 by the constructor.
  int64_t t = span.Ticks() > room_up ? kMaxTicks : ticks_ + span.Ticks();
  return DateTime(t, kind_);
}

int64_t DateTime::ToBinary(const UtcOffset& zone) const {
  switch (kind_) {
    case DateTimeKind::Local: {
      int64_t utc = ticks_ - int64_t{zone.MinutesAtLocal(ticks_)} * kTicksPerMinute;
      // Near year 1 the UTC instant can be negative. Local tick 0 at +210 minutes gives
      // -126,000,000,000; adding 2^62 keeps both flag bits clear for the OR below.
      if (utc < 0) utc += kTicksCeiling;
      return static_cast<int64_t>(static_cast<uint64_t>(utc) | kLocalBit);
    }
    case DateTimeKind::Utc:
      return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | kUtcBit);
    case DateTimeKind::Unspecified:
      break;
  }
  return ticks_;
}

int64_t DateTime::ToBinary(int utc_offset_minutes) const {
  return ToBinary(FixedUtcOffset(utc_offset_minutes));
}

std::optional<DateTime> DateTime::FromBinary(int64_t data, const UtcOffset& zone) {
  const uint64_t bits = static_cast<uint64_t>(data);
  int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
  if ((bits & kLocalBit) != 0) {
    // Undoes the wrap made by ToBinary. Only values within a day of 2^62 are taken as wrapped, and
    // valid ticks lie far below that.
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    // The zone is asked with a clamped instant, since the unwrapped one may still be negative.
    ticks += int64_t{zone.MinutesAtUtc(std::clamp<int64_t>(ticks, 0, kMaxTicks))} * kTicksPerMinute;
    // Reached when the offset is now smaller than at storing time: -126,000,000,000 read at offset
    // 0 moves up a day, to 20:30 on the first day.
    if (ticks < 0) ticks += kTicksPerDay;
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return DateTime(ticks, DateTimeKind::Local);
  }
  // Masking leaves values up to 2^62 - 1, more than the calendar holds, so the range needs its own
  // check.
  if (ticks > kMaxTicks) return std::nullopt;
  return DateTime(ticks, (bits & kUtcBit) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

std::optional<DateTime> DateTime::FromBinary(int64_t data, int utc_offset_minutes) {
  return FromBinary(data, FixedUtcOffset(utc_offset_minutes));
}

std::string DateTime::ToStoredText(const UtcOffset& zone) const {
  // Local values come out as negative numbers, because bit 63 is the sign bit.
  return std::to_string(ToBinary(zone));
}

std::optional<DateTime> DateTime::ParseStored(std::string_view text, const UtcOffset& zone,
                                              Log* log) {
  long long value = 0;
  if (!text::ParseIntLenient(text, value)) {
    if (log != nullptr)
      log->Write("stored date-time is not a number, ignored: \"" + std::string(text) + "\"");
    return std::nullopt;
  }
  // Zero means never set, so it returns before anything is logged.
  if (value == 0) return std::nullopt;
  auto t = FromBinary(value, zone);
  if (!t && log != nullptr)
    log->Write("stored date-time is out of range, ignored: " + std::string(text));
  return t;
}

std::optional<DateTime> DateTime::ParseHttpDate(std::string_view s) {
  static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  // "Sun, 06 Nov 1994 08:49:37 GMT": fixed positions.
  if (s.size() != 29 || s[3] != ',' || s[4] != ' ' || s[7] != ' ' || s[11] != ' ' || s[16] != ' ' ||
      s[19] != ':' || s[22] != ':' || s.substr(25) != " GMT") {
    return std::nullopt;
  }
  int d, y, h, mi, se;
  if (!ReadDigits(s, 5, 2, d) || !ReadDigits(s, 12, 4, y) || !ReadDigits(s, 17, 2, h) ||
      !ReadDigits(s, 20, 2, mi) || !ReadDigits(s, 23, 2, se)) {
    return std::nullopt;
  }
  int month = 0;
  for (int i = 0; i < 12; ++i) {
    // Month names are matched with their case: "Nov" is entry 10 and gives month 11. No match
    // leaves 0, which is refused below.
    if (s.substr(8, 3) == kMonths[i]) month = i + 1;
  }
  if (month == 0) return std::nullopt;
  // A leap second, 60, is read as 59, because FromParts would otherwise reject the whole date.
  return FromParts(y, month, d, h, mi, se == 60 ? 59 : se, DateTimeKind::Utc);
}

std::string DateTime::Format() const {
  Civil c = CivilOf(ticks_);
  int64_t in_day = ticks_ % kTicksPerDay;
  int64_t secs = in_day / kTicksPerSecond;
  char buf[64];
  // The fraction is the ticks within the second, padded to seven digits: 5,000,000 prints as
  // ".5000000", which ParseIso reads back exactly.
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%07lld", static_cast<int>(c.y), c.m,
                c.d, static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60),
                static_cast<int>(secs % 60), static_cast<long long>(in_day % kTicksPerSecond));
  return buf;
}

int DateTime::Year() const {
  return static_cast<int>(CivilOf(ticks_).y);
}
int DateTime::Month() const {
  return static_cast<int>(CivilOf(ticks_).m);
}
int DateTime::Day() const {
  return static_cast<int>(CivilOf(ticks_).d);
}

}  // namespace velkora::platform
