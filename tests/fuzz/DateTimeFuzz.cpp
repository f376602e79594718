// Date-times from outside: the ISO text of the driver and the tools, the stored decimal
// of the binary form (plain store), the binary form itself and the HTTP Date header.
// The first eight bytes also serve as a binary value, the next two as the UTC offset.

#include <cstdint>
#include <cstdio>
#include <string>

#include "Check.h"
#include "Strings.h"
#include "platform/DateTime.h"
#include "platform/FixedUtcOffset.h"
#include "backends/headless/RecordingLog.h"
#include "platform/Text.h"

namespace {

using namespace velkora;
using fuzz::Require;
using platform::DateTime;
using platform::DateTimeKind;

bool InRange(const DateTime& t) {
  return t.Ticks() >= 0 && t.Ticks() <= DateTime::kMaxTicks;
}

// Refused text passes unchecked. For accepted text the expected output is built from the input's
// own characters, so ParseIso and Format cannot agree on a shared mistake.
void CheckIso(std::string_view s) {
  const auto t = DateTime::ParseIso(s, DateTimeKind::Local);
  if (!t) return;
  Require(t->Kind() == DateTimeKind::Local && InRange(*t), "an ISO time keeps its kind, in range");
  const std::string f = t->Format();
  std::string expected(s.substr(0, 19));
  expected[10] = 'T';
  // The fraction is padded to seven digits: 19 characters, a point and seven digits make 27, so
  // 2026-03-01T12:00:00.5 must come back ending in .5000000, and a text without a fraction in
  // .0000000.
  expected += s.size() > 19 ? std::string(s.substr(19)) : std::string(".");
  expected.resize(27, '0');
  Require(f == expected, "an ISO time formats back to its own fields");
  Require(DateTime::ParseIso(f, DateTimeKind::Local) == t, "a formatted time reads back");
}

std::string HttpDate(const DateTime& t) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::string f = t.Format();
  char buf[40];
  // The weekday is Mon for every date, so reading this back relies on ParseHttpDate not comparing
  // it with the day. The time is the eight characters after the T in Format's output.
  std::snprintf(buf, sizeof buf, "Mon, %02d %s %04d %s GMT", t.Day(), kMonths[t.Month() - 1],
                t.Year(), f.substr(11, 8).c_str());
  return buf;
}

void CheckHttpDate(std::string_view s) {
  const auto t = DateTime::ParseHttpDate(s);
  if (!t) return;
  Require(t->Kind() == DateTimeKind::Utc && InRange(*t), "an HTTP date is UTC, in range");
  Require(t->Ticks() % DateTime::kTicksPerSecond == 0, "an HTTP date has whole seconds");
  const std::string again = HttpDate(*t);
  Require(DateTime::ParseHttpDate(again) == t, "an HTTP date written out reads back");
  // Characters 5 to 15 of "Mon, 01 Mar 2026 12:00:00 GMT" are "01 Mar 2026", which leaves out the
  // made-up weekday and the time.
  Require(s.find(again.substr(5, 11)) != std::string_view::npos,
          "an HTTP date keeps its day, month and year");
}

void CheckBinary(int64_t data, const platform::FixedUtcOffset& zone) {
  const auto t = DateTime::FromBinary(data, zone);
  if (!t) return;
  Require(InRange(*t), "a binary date-time is in range");
  const uint64_t bits = static_cast<uint64_t>(data);
  // Bit 63 decides first, so a value with both top bits set is local; bit 62 alone means UTC.
  const DateTimeKind kind = bits >> 63         ? DateTimeKind::Local
                            : (bits >> 62) & 1 ? DateTimeKind::Utc
                                               : DateTimeKind::Unspecified;
  Require(t->Kind() == kind, "the top bits give the kind");
  // A local value is held only to the next check: its bits need not be kept, but what is written
  // must read back as the same time.
  if (kind != DateTimeKind::Local)
    Require(t->ToBinary(zone) == data, "a binary UTC or zoneless value is kept");
  Require(DateTime::FromBinary(t->ToBinary(zone), zone) == t, "a read binary value goes both ways");
  if (*t == DateTime()) return;  // "never set" is not stored
  platform::RecordingLog log;
  Require(DateTime::ParseStored(t->ToStoredText(zone), zone, &log) == t, "stored text reads back");
  Require(log.Take().empty(), "good stored text is read silently");
}

void CheckStored(std::string_view s, const platform::FixedUtcOffset& zone) {
  platform::RecordingLog log;
  const auto t = DateTime::ParseStored(s, zone, &log);
  const size_t lines = log.Take().size();
  // At most one line, not exactly one: a text may also be refused silently.
  Require(t ? lines == 0 && InRange(*t) : lines <= 1,
          "a stored text is read, or refused in one log line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Bytes(data, size);
  uint64_t raw = 0;
  // The lowest byte comes first: bytes 01 02 give 0x0201. Input under eight bytes leaves the upper
  // bits zero.
  for (size_t i = 0; i < 8 && i < size; ++i) raw |= uint64_t{data[i]} << (8 * i);
  // Offsets of real zones lie within a day, from -12:00 to +14:00.
  const int offset = size >= 10 ? static_cast<int>((data[8] | data[9] << 8) % 1681) - 840 : 210;
  // The remainder, 0 to 1680, less 840 gives -840 to 840 minutes; input under ten bytes gets 210,
  // which is +03:30.
  const platform::FixedUtcOffset zone(offset);
  const int64_t binary = static_cast<int64_t>(raw);

  CheckBinary(binary, zone);
  const auto kind = static_cast<DateTimeKind>(size > 10 ? data[10] % 3 : 0);
  // The ticks are any 64-bit value here, negative ones included.
  const DateTime any(binary, kind);
  Require(DateTime::FromBinary(any.ToBinary(zone), zone) == any,
          "every date-time goes through the binary form");

  for (const std::string& line : text::Split(text, '\n')) {
    CheckIso(line);
    CheckHttpDate(line);
    CheckStored(line, zone);
    long long stored = 0;
    // A line that is a number is also tried as a binary value, so text seeds can reach CheckBinary
    // with chosen values.
    if (text::ParseIntLenient(line, stored)) CheckBinary(stored, zone);
  }
  return 0;
}
