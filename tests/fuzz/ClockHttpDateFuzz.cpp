// Date headers of the web service's replies fed to the tamper-resistant clock, one a line,
// against a scripted device clock: a header is taken exactly when it parses, and one
// that disagrees with the device (or the first one taken) sets the clock to its time.

#include <cstdint>
#include <cstdlib>

#include "Check.h"
#include "ScratchDir.h"
#include "Strings.h"
#include "backends/headless/RecordingLog.h"
#include "backends/headless/ScriptedClock.h"
#include "platform/SecureClock.h"
#include "platform/Text.h"

using namespace velkora;
using fuzz::Require;
using platform::DateTime;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ScratchDir& dir = fuzz::ScratchDir::Get();
  dir.Reset();
  platform::RecordingLog log;
  platform::ScriptedClock device(
      *DateTime::FromParts(2026, 3, 1, 12, 0, 0, platform::DateTimeKind::Local), 210);
  platform::SecureClock clock(device, device, dir.Join("clock.json"), dir.KeyFile(), log);

  bool first = true;
  for (const std::string& header : text::Split(fuzz::Bytes(data, size), '\n')) {
    const auto parsed = DateTime::ParseHttpDate(header);
    const int64_t device_utc =
        device.NowLocal().Ticks() - device.UtcOffsetMinutes() * DateTime::kTicksPerMinute;
    Require(clock.ObserveHttpDate(header) == parsed.has_value(),
            "a header is taken exactly when it parses");
    device.Advance(1);
    if (!parsed) continue;
    const bool agrees =
        std::llabs(parsed->Ticks() - device_utc) <= platform::SecureClock::kTrustedToleranceTicks;
    if (agrees && !first) continue;
    first = false;
    const int64_t off = clock.NowUtc().Ticks() - parsed->Ticks() - DateTime::kTicksPerSecond;
    Require(std::llabs(off) <= platform::SecureClock::kTrustedToleranceTicks,
            "the clock follows a trusted time");
  }
  return 0;
}
