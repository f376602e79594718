/*
 * Keeps one deadline as UTC ticks and works out from it whether a feature is open. Load and a
 * return from the background read both stores through ReadUtc, which decodes each value with
 * InstantOf and picks the later one, and Adopt then caps the result. Use sets a fresh deadline;
 * Use, OnPause and OnQuit encode it with StoredForm and write it to both stores. Load must run
 * before the timestamps, Use or the remaining time are asked for, since it supplies the services
 * pointer they go through.
 */
#include "rewards/Cooldown.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/Label.h"
#include "engine/Services.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PlainPrefs.h"
#include "platform/SecurePrefs.h"
#include "platform/Text.h"
#include "platform/UtcOffset.h"

namespace velkora {

using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;

namespace {
// The low 62 bits of a stored value hold ticks and the top two bits its kind, bit 63 marking a
// local time. A negative tick count is stored with 2^62 added, so the ceiling serves both encoding
// and decoding.
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
constexpr uint64_t kLocalBit = uint64_t{1} << 63;
constexpr int64_t kTicksCeiling = int64_t{1} << 62;

std::string Seconds(int64_t ticks) {
  return std::to_string(ticks / DateTime::kTicksPerSecond);
}
}  // namespace

Cooldown::Cooldown(std::string key, float wait_seconds)
    : key_(std::move(key)), wait_(wait_seconds) {}

// Taking the offset off local time keeps deadlines independent of the device's zone: 10:00 with an
// offset of 210 minutes counts as 06:30.
int64_t Cooldown::NowUtc() {
  platform::Clock& clock = services_->clock;
  const DateTime local = clock.NowLocal();
  return local.Ticks() - int64_t{clock.UtcOffsetMinutes()} * DateTime::kTicksPerMinute;
}

void Cooldown::Load(engine::Services& services) {
  services_ = &services;
  auto stored = ReadUtc(key_);
  // With no usable deadline the present moment is adopted, which leaves zero time remaining: IsDue
  // and Step accept that at once, IsReady only after the clock moves.
  Adopt(stored ? *stored : NowUtc());
}

// The kind decides the conversion. Local values are masked straight from the bits, which avoids a
// trip through wall-clock time, Utc ticks are taken as they are, and values of no kind lose the
// zone's offset at that local time.
std::optional<int64_t> Cooldown::InstantOf(int64_t stored) {
  const platform::UtcOffset& zone = services_->clock.Zone();
  auto t = DateTime::FromBinary(stored, zone);
  if (!t) return std::nullopt;
  switch (t->Kind()) {
    case DateTimeKind::Local: {
      // The stored bits are already the UTC instant (taken back below zero as encoded).
      int64_t utc = static_cast<int64_t>(static_cast<uint64_t>(stored) & kTicksMask);
      // Results in the last day below the ceiling are read as wrapped negatives: 2^62 - 5 becomes
      // -5, which the clamp then turns into 0.
      if (utc > kTicksCeiling - DateTime::kTicksPerDay) utc -= kTicksCeiling;
      return std::max<int64_t>(utc, 0);
    }
    case DateTimeKind::Utc:
      return t->Ticks();
    case DateTimeKind::Unspecified:
      break;
  }
  // A value of no zone is taken as local wall-clock time.
  return t->Ticks() - int64_t{zone.MinutesAtLocal(t->Ticks())} * DateTime::kTicksPerMinute;
}

std::optional<int64_t> Cooldown::ReadUtc(const std::string& key) {
  platform::Log& log = services_->log;
  // Zero means "nothing stored" in both stores, so it gives no deadline and no log line.
  const std::string text = services_->plain.GetString(key, "0");
  std::optional<int64_t> plain;
  long long value = 0;
  if (!text::ParseIntLenient(text, value)) {
    log.Write(key + ": the stored deadline is not a number: \"" + text + "\"");
  } else if (value != 0) {
    plain = InstantOf(value);
    if (!plain) log.Write(key + ": the stored deadline is out of range: " + text);
  }

  std::optional<int64_t> copy;
  if (services_->prefs.HasKey(key)) {
    const int64_t stored = services_->prefs.GetLong(key, 0);
    if (stored != 0) copy = InstantOf(stored);
    if (stored != 0 && !copy) log.Write(key + ": the tamper-resistant copy is out of range");
  }

  if (!copy) {
    if (plain) {
      // Written before the copies existed, or the tamper-resistant store was lost:
      // the plain value is all there is, and it is guarded from now on.
      log.Write(key + ": no tamper-resistant copy of the deadline; the plain value is kept");
      // The number is copied as stored, not as decoded, so both stores hold the same form and the
      // next read finds a copy to compare with.
      services_->prefs.SetLong(key, value);
    }
    return plain;
  }
  // With the copy 500 s ahead and the plain value 200 s ahead, the log says 300 s earlier and the
  // copy is returned. Equal values reach the final return without a log line. Neither store is
  // rewritten here; that waits for the next Write.
  if (!plain) {
    log.Write(key + ": the plain deadline is missing or unreadable; its tamper-resistant copy holds");
  } else if (*plain < *copy) {
    log.Write(key + ": the plain deadline is " + Seconds(*copy - *plain) +
              " s earlier than its tamper-resistant copy; the copy holds");
  } else if (*plain > *copy) {
    log.Write(key + ": the plain deadline is " + Seconds(*plain - *copy) +
              " s later than its tamper-resistant copy; the later one holds");
    return plain;
  }
  return copy;
}

void Cooldown::Adopt(int64_t utc) {
  const int64_t now = NowUtc();
  const int64_t longest = TimeSpan::FromSeconds(wait_).Ticks();
  // With a wait of 86400 s, a deadline 90000 s ahead is logged as 3600 s beyond the period and
  // becomes now plus 86400 s. A deadline in the past passes unchanged. Only the member changes
  // here, not the stores.
  if (utc - now > longest) {
    // Only a clock corrected backwards gets here; the player waits one period at most.
    services_->log.Write(key_ + ": the deadline is " + Seconds(utc - now - longest) +
                         " s beyond the waiting period; it is cut to the period");
    utc = now + longest;
  }
  deadline_utc_ = utc;
}

DateTime Cooldown::ReadTimestamp(const std::string& key, DateTime fallback) {
  auto utc = ReadUtc(key);
  if (!utc) return fallback;
  // The offset is the one in force at the deadline, not now, so a daylight-saving change in
  // between does not shift the shown time.
  const int offset = services_->clock.Zone().MinutesAtUtc(*utc);
  return DateTime(*utc + int64_t{offset} * DateTime::kTicksPerMinute, DateTimeKind::Local);
}

void Cooldown::WriteTimestamp(const std::string& key, DateTime time) {
  Write(key, time.ToBinary(services_->clock.Zone()));
}

void Cooldown::Write(const std::string& key, int64_t stored) {
  // The copy first: a crash between the two writes leaves the copy the later one.
  services_->prefs.SetLong(key, stored);
  services_->plain.SetString(key, std::to_string(stored));
}

// The reverse of the Local case in InstantOf; a change to one has to be matched in the other, or
// stored deadlines decode to another instant.
int64_t Cooldown::StoredForm(int64_t utc) {
  // A local date-time's form: its UTC instant with the local kind's bit.
  if (utc < 0) utc += kTicksCeiling;
  return static_cast<int64_t>(static_cast<uint64_t>(utc) | kLocalBit);
}

DateTime Cooldown::deadline() const {
  if (!services_) return DateTime();
  const int offset = services_->clock.Zone().MinutesAtUtc(deadline_utc_);
  return DateTime(deadline_utc_ + int64_t{offset} * DateTime::kTicksPerMinute,
                  DateTimeKind::Local);
}

void Cooldown::Use() {
  // The period runs from the moment of use, not from the old deadline, so time the player let pass
  // is not carried over.
  deadline_utc_ = NowUtc() + TimeSpan::FromSeconds(wait_).Ticks();
  Write(key_, StoredForm(deadline_utc_));
}

TimeSpan Cooldown::Remaining() {
  return TimeSpan(deadline_utc_ - NowUtc());
}

bool Cooldown::IsReady() {
  return Remaining().Ticks() < 0;
}

// The parts are the span's components, not totals: 3725 s left gives "01", "02", "05". The buffer
// has room for any int, sign included.
std::array<std::string, 3> Cooldown::Countdown(TimeSpan remaining) {
  auto two = [](int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return std::string(buf);
  };
  return {two(remaining.Hours()), two(remaining.Minutes()), two(remaining.Seconds())};
}

bool Cooldown::Step(engine::Label* hour, engine::Label* minute, engine::Label* second) {
  const TimeSpan remaining = Remaining();
  // At exactly zero this already counts as over, while IsReady still says no. The labels keep
  // their last text, so hiding them is up to the caller.
  if (remaining.Ticks() <= 0) return true;
  auto parts = Countdown(remaining);
  if (hour) hour->set_text(parts[0]);
  if (minute) minute->set_text(parts[1]);
  if (second) second->set_text(parts[2]);
  return false;
}

void Cooldown::OnPause(bool paused) {
  // Before Load there are no stores to reach, and the deadline is still its initial 0.
  if (!services_) return;
  if (paused) {
    Write(key_, StoredForm(deadline_utc_));
    return;
  }
  auto stored = ReadUtc(key_);
  // Goes through Adopt again so that the cap is measured against the clock as it stands on return.
  Adopt(stored ? *stored : NowUtc());
}

void Cooldown::OnQuit() {
  if (services_) Write(key_, StoredForm(deadline_utc_));
}

nlohmann::json Cooldown::Describe() {
  if (!services_) return nullptr;
  return {{"key", key_},
          {"deadline", deadline().Format()},
          {"remaining", Remaining().TotalSeconds()},
          {"ready", IsReady()}};
}

}  // namespace velkora
