// The clock's saved state ("clock.json") of any bytes, under a fixed install key so that
// seeds can pass the check: a state that passes holds the clock at or after its time, one
// that fails leaves the device's time, and what the clock saves passes next time.

#include <cstdint>

#include "Check.h"
#include "ScratchDir.h"
#include "Strings.h"
#include "backends/headless/RecordingLog.h"
#include "backends/headless/ScriptedClock.h"
#include "platform/SecureClock.h"

using namespace velkora;
using fuzz::Require;
using platform::DateTime;

namespace {

bool Refused(platform::RecordingLog& log) {
  bool refused = false;
  for (const auto& line : log.Take())
    refused = refused || line.find("failed its check") != std::string::npos;
  return refused;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ScratchDir& dir = fuzz::ScratchDir::Get();
  dir.Reset();
  dir.Write("clock.json", fuzz::Bytes(data, size));
  platform::RecordingLog log;
  platform::ScriptedClock device(
      *DateTime::FromParts(2026, 3, 1, 12, 0, 0, platform::DateTimeKind::Local), 210);
  const int64_t device_utc = device.NowLocal().Ticks() - 210 * DateTime::kTicksPerMinute;

  int64_t first = 0;
  {
    platform::SecureClock clock(device, device, dir.Join("clock.json"), dir.KeyFile(), log);
    first = clock.NowUtc().Ticks();
    if (Refused(log)) Require(first == device_utc, "a refused state leaves the device's time");
    device.Advance(1);
  }
  platform::SecureClock again(device, device, dir.Join("clock.json"), dir.KeyFile(), log);
  const int64_t second = again.NowUtc().Ticks();
  Require(!Refused(log), "the clock's own state passes its check");
  Require(second >= first, "time does not run back across runs");
  return 0;
}
