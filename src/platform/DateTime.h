#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/TimeSpan.h"

namespace velkora::platform {

class Log;
class UtcOffset;

enum class DateTimeKind : int { Unspecified = 0, Utc = 1, Local = 2 };

/// A calendar moment: 100-ns ticks from 0001-01-01 00:00:00 up to the last tick of
/// 9999-12-31, and whether it is UTC, local wall-clock time or of no zone. The zero
/// value (tick 0, no zone) stands for "never set".
class DateTime {
 public:
  static constexpr int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;
  static constexpr int64_t kTicksPerMinute = kTicksPerSecond * 60;
  static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  /// Ticks outside the valid range are clamped into it.
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  /// Nothing if a component is out of its range (month 1-12, day of that month, ...).
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute,
                                           int second,
                                           DateTimeKind kind = DateTimeKind::Unspecified);
  /// "YYYY-MM-DDTHH:MM:SS" with an optional fraction of up to seven digits.
  static std::optional<DateTime> ParseIso(std::string_view text,
                                          DateTimeKind kind = DateTimeKind::Unspecified);

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }

  /// Seconds rounded to the nearest tick; the result saturates at the ends of the range.
  DateTime AddSeconds(double seconds) const;
  DateTime Add(TimeSpan span) const;
  /// The exact span from `earlier` to this moment (kinds are not looked at).
  TimeSpan Since(const DateTime& earlier) const { return TimeSpan(ticks_ - earlier.ticks_); }
  /// Seconds since 0001-01-01.
  double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }

  /// The 64-bit binary form of the cooldown deadlines. A local value is stored as the
  /// UTC instant (minus the offset at that local time; 2^62 added when negative) with
  /// bit 63 set; a UTC value carries bit 62; a value of no zone is its tick count.
  int64_t ToBinary(const UtcOffset& zone) const;
  int64_t ToBinary(int utc_offset_minutes) const;
  /// The inverse. A local value gets the offset in force at its UTC instant. Nothing
  /// if the decoded tick count is outside the valid range.
  static std::optional<DateTime> FromBinary(int64_t data, const UtcOffset& zone);
  static std::optional<DateTime> FromBinary(int64_t data, int utc_offset_minutes);

  /// Decimal text of ToBinary, as kept in the plain store ("-8586...").
  std::string ToStoredText(const UtcOffset& zone) const;
  /// Reads stored text back. "0" (never set) gives nothing silently; text that is not a
  /// signed 64-bit decimal or decodes outside the range gives nothing and a log line.
  static std::optional<DateTime> ParseStored(std::string_view text, const UtcOffset& zone,
                                             Log* log = nullptr);

  /// An HTTP Date header in its one current form, "Sun, 06 Nov 1994 08:49:37 GMT" (kind Utc).
  static std::optional<DateTime> ParseHttpDate(std::string_view text);

  /// "YYYY-MM-DDTHH:MM:SS.fffffff", the driver's dump form.
  std::string Format() const;

  int Year() const;
  int Month() const;
  int Day() const;

  friend bool operator==(const DateTime&, const DateTime&) = default;

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

/// Seconds from b to a.
inline double operator-(const DateTime& a, const DateTime& b) {
  return a.Since(b).TotalSeconds();
}

}  // namespace velkora::platform
