#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/DateTime.h"
#include "platform/Obscured.h"
#include "platform/TimeSpan.h"

namespace velkora::engine {
class Label;
struct Services;
}  // namespace velkora::engine

namespace velkora {

/// "Once per waiting period" for one feature (the challenge, the gift box, the video
/// button, the banners): the deadline from which the feature may be used again, kept
/// across runs and checked against the tamper-resistant clock only.
///
/// The deadline is stored under its key in the plain store as the decimal text of its
/// 64-bit date-time form, and the same number is kept under the same key in the
/// tamper-resistant store, written first. On reading, the later of the two wins: a
/// plain value that is missing, edited, earlier or unreadable never opens the feature
/// sooner than the tamper-resistant copy says, and each disagreement is logged.
///
/// A user holds one Cooldown, calls Load when it is created, Use when the feature is
/// used, Step every frame and OnPause/OnQuit from its own notifications, and offers
/// ReadTimestamp, WriteTimestamp and its ready test under its own names.
class Cooldown {
 public:
  /// `key`: the store key of the deadline; `wait_seconds`: the waiting period.
  Cooldown(std::string key, float wait_seconds);

  /// Creation: the deadline is read back (nothing stored: ready now).
  void Load(engine::Services& services);

  /// The stored deadline as a local date-time, or `fallback` if none is stored.
  platform::DateTime ReadTimestamp(const std::string& key, platform::DateTime fallback);
  /// Stores `time` under `key` in both stores.
  void WriteTimestamp(const std::string& key, platform::DateTime time);

  /// The feature is used: the deadline becomes now plus the wait, and is stored.
  void Use();
  /// The deadline minus now.
  platform::TimeSpan Remaining();
  /// Ready exactly when the remaining time is below zero.
  bool IsReady();
  /// The deadline has been reached (now or earlier). A deadline read as "now" because
  /// nothing is stored is not yet below zero on a clock that has not moved, so a
  /// feature that acts once, when its scene starts, asks this instead of IsReady.
  bool IsDue() { return Remaining().Ticks() <= 0; }
  /// The per-frame step: while time remains, the labels show its hours (0 to 23),
  /// minutes and seconds as "00" and the result is false; otherwise true (the user
  /// opens its button).
  bool Step(engine::Label* hour, engine::Label* minute, engine::Label* second);
  /// Hours, minutes and seconds of `remaining` as the countdown shows them.
  static std::array<std::string, 3> Countdown(platform::TimeSpan remaining);

  /// Background: the deadline is stored; foreground: it is read back.
  void OnPause(bool paused);
  /// Quitting: the deadline is stored.
  void OnQuit();

  const std::string& key() const { return key_; }
  float wait() const { return wait_; }
  /// The deadline as a local date-time in the device's zone now.
  platform::DateTime deadline() const;
  /// Key, deadline, remaining seconds and readiness, for the automation dump.
  nlohmann::json Describe();

 private:
  int64_t NowUtc();
  /// The UTC instant of a stored 64-bit value; nothing if it does not decode.
  std::optional<int64_t> InstantOf(int64_t stored);
  /// The deadline read back from the stores, or nothing.
  std::optional<int64_t> ReadUtc(const std::string& key);
  /// The deadline becomes `utc`, but never more than one wait ahead of now.
  void Adopt(int64_t utc);
  void Write(const std::string& key, int64_t stored);
  static int64_t StoredForm(int64_t utc);

  std::string key_;
  platform::Obscured<float> wait_;
  engine::Services* services_ = nullptr;
  int64_t deadline_utc_ = 0;  ///< UTC ticks; set by Load
};

}  // namespace velkora
