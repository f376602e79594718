#pragma once

#include <filesystem>
#include <string_view>

#include "platform/Clock.h"
#include "platform/InstallKey.h"

namespace velkora::platform {

class Log;
class MonotonicSource;
class Paths;
class SecurePrefs;

/// The clock the game reads. It follows the device's clock forward, but never lets
/// time run back: when the device clock is set behind the last trusted time, time goes
/// on from that trusted time at the rate of the monotonic source. The last trusted
/// time is kept, signed with the install key, in "clock.json" across runs, and again in
/// the tamper-resistant store (when given one): the later of the two is the floor, so
/// deleting "clock.json" or putting an older copy back gains nothing. A trusted
/// UTC time (the web service's HTTP Date) that disagrees with the device by more than
/// two minutes takes over from the device clock, this run and the next ones, until a
/// later trusted time agrees again.
class SecureClock final : public Clock {
 public:
  /// The largest disagreement with a trusted time that is put down to latency and drift.
  static constexpr int64_t kTrustedToleranceTicks = 120 * DateTime::kTicksPerSecond;

  /// Keys of the trusted time and its skew in the tamper-resistant store.
  static constexpr const char* kStoreUtcKey = "clock_utc";
  static constexpr const char* kStoreSkewKey = "clock_skew";

  SecureClock(Clock& device, MonotonicSource& monotonic, const Paths& paths, Log& log,
              SecurePrefs* store = nullptr);
  SecureClock(Clock& device, MonotonicSource& monotonic, std::filesystem::path state_file,
              const std::filesystem::path& key_file, Log& log, SecurePrefs* store = nullptr);
  ~SecureClock() override;
  SecureClock(const SecureClock&) = delete;
  SecureClock& operator=(const SecureClock&) = delete;

  DateTime NowLocal() override;
  int UtcOffsetMinutes() override;
  const UtcOffset& Zone() override;
  /// The corrected time as UTC.
  DateTime NowUtc();

  /// A time known to be right (kind Utc), e.g. from a reply of the game's web service.
  void ObserveTrustedUtc(DateTime utc);
  /// Takes an HTTP Date header as a trusted time; false (and ignored) if it does not parse.
  bool ObserveHttpDate(std::string_view header);

  /// Stores the last trusted time now; call when the app goes to the background or
  /// quits. It is also stored by itself at most once a minute and on every correction.
  void Save();

 private:
  int64_t DeviceUtcTicks();
  void Load();
  /// The state file's trusted time and skew, if it is there and passes its check.
  bool LoadFile(int64_t& utc, int64_t& skew);

  Clock& device_;
  MonotonicSource& monotonic_;
  std::filesystem::path state_file_;
  Log& log_;
  SecurePrefs* store_;
  InstallKey key_;
  bool anchored_ = false;
  int64_t anchor_utc_ = 0;  // trusted UTC ticks at anchor_mono_
  int64_t anchor_mono_ = 0;
  int64_t skew_ = 0;      // trusted minus device time, from the last trusted reference
  bool holding_ = false;  // the device clock is behind: running on the monotonic source
  int64_t saved_utc_ = 0;
  bool dirty_ = false;
};

}  // namespace velkora::platform
