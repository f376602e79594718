/*
 * Keeps a UTC time that does not run back when the device clock does. Loading takes the later of
 * the signed file's time and the store's as the anchor, a pair of trusted time and monotonic
 * reading. Each read compares the device time plus skew_ with the anchor carried forward, returns
 * the later one and makes it the new anchor. A trusted time from outside replaces anchor and skew,
 * even backwards. Saving writes the file first, then the store.
 */
#include "platform/SecureClock.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/DurableFile.h"
#include "platform/Log.h"
#include "platform/MonotonicSource.h"
#include "platform/Paths.h"
#include "platform/PrefsBatch.h"
#include "platform/SecurePrefs.h"
#include "platform/Text.h"

namespace velkora::platform {

namespace {
// While saves succeed, a time handed out by NowUtc is less than this far ahead of the last saved
// one.
constexpr int64_t kSaveEveryTicks = 60 * DateTime::kTicksPerSecond;
// Small jitter (a frame's rounding, a slow save) is not worth a log line.
constexpr int64_t kReportBehindTicks = 2 * DateTime::kTicksPerSecond;

// The text that the tag signs. The colon keeps pairs apart: 12 and 3 give "12:3", 1 and 23 give
// "1:23". Changing this format makes existing clock files fail their check.
std::string Message(int64_t utc, int64_t skew) {
  return std::to_string(utc) + ":" + std::to_string(skew);
}
std::string Seconds(int64_t ticks) {
  return std::to_string(ticks / DateTime::kTicksPerSecond);
}
}  // namespace

SecureClock::SecureClock(Clock& device, MonotonicSource& monotonic, const Paths& paths, Log& log,
                         SecurePrefs* store)
    : SecureClock(device, monotonic, paths.Join("clock.json"), paths.Join("install.key"), log,
                  store) {}

SecureClock::SecureClock(Clock& device, MonotonicSource& monotonic,
                         std::filesystem::path state_file, const std::filesystem::path& key_file,
                         Log& log, SecurePrefs* store)
    : device_(device),
      monotonic_(monotonic),
      state_file_(std::move(state_file)),
      log_(log),
      store_(store),
      key_(InstallKey::LoadOrCreate(key_file, log)) {
  // Runs in the body because it needs key_ to verify the file and store_ for the second copy.
  Load();
}

// Writes only when a change is pending. This can still use the monotonic source, the log and the
// store, so they must outlive the clock.
SecureClock::~SecureClock() {
  if (dirty_) Save();
}

// Returns false both for an absent file and for one that fails its check; the outputs are then
// left untouched. Only the failing file is set aside and logged.
bool SecureClock::LoadFile(int64_t& out_utc, int64_t& out_skew) {
  std::error_code ec;
  if (!std::filesystem::exists(state_file_, ec)) return false;
  auto bytes = ReadWholeFile(state_file_);
  nlohmann::json doc;
  // With exceptions off, bad JSON gives a discarded value, which is not an object; an unreadable
  // file leaves doc null. Both fail the first test below.
  if (bytes) doc = nlohmann::json::parse(*bytes, nullptr, false);
  long long utc = 0, skew = 0;
  // The order matters: each test guards the next, since get<std::string>() throws on another type.
  // The tag is checked last, over the parsed numbers.
  bool ok =
      doc.is_object() && doc.contains("utc") && doc.contains("skew") && doc.contains("tag") &&
      doc["utc"].is_string() && doc["skew"].is_string() && doc["tag"].is_string() &&
      text::ParseInt(doc["utc"].get<std::string>(), utc) &&
      text::ParseInt(doc["skew"].get<std::string>(), skew) && utc >= 0 &&
      utc <= DateTime::kMaxTicks && skew >= -DateTime::kMaxTicks &&
      skew <= DateTime::kMaxTicks &&  // llabs(LLONG_MIN) overflows
      key_.Verify(InstallKey::Purpose::Clock, Message(utc, skew), doc["tag"].get<std::string>());
  if (!ok) {
    auto aside = SetFileAside(state_file_);
    log_.Write("clock state " + state_file_.string() +
               " failed its check; no trusted time; kept as " + aside.string());
    return false;
  }
  out_utc = utc;
  out_skew = skew;
  return true;
}

void SecureClock::Load() {
  int64_t file_utc = 0, file_skew = 0;
  const bool in_file = LoadFile(file_utc, file_skew);
  int64_t store_utc = 0, store_skew = 0;
  bool in_store = false;
  if (store_ != nullptr && store_->HasKey(kStoreUtcKey)) {
    // The default of -1 makes an entry of another type fail the range check below.
    store_utc = store_->GetLong(kStoreUtcKey, -1);
    store_skew = store_->GetLong(kStoreSkewKey, 0);
    in_store = store_utc >= 0 && store_utc <= DateTime::kMaxTicks &&
               store_skew >= -DateTime::kMaxTicks && store_skew <= DateTime::kMaxTicks;
    if (!in_store) log_.Write("the store's trusted time is out of range; ignored");
  }
  if (store_ != nullptr && in_file != in_store) {
    log_.Write(in_store ? "clock state " + state_file_.filename().string() +
                              " is missing or damaged; the store's trusted time is the floor"
                        : std::string("the store holds no trusted time; the clock state is the floor"));
  } else if (in_file && in_store && file_utc != store_utc) {
    log_.Write("the clock state and the store disagree by " +
               Seconds(std::llabs(file_utc - store_utc)) + " s; the later trusted time is the floor");
  }
  if (!in_file && !in_store) return;
  // The later trusted time wins: only a rollback or a lost write makes one of them earlier.
  const bool from_store = in_store && (!in_file || store_utc > file_utc);
  // On equal times the file wins, and its skew with it. Time and skew are taken from the same
  // copy, never mixed.
  const int64_t utc = from_store ? store_utc : file_utc;
  anchored_ = true;
  anchor_utc_ = saved_utc_ = utc;
  // Monotonic readings start at an arbitrary point, so the stored time is tied to this run's
  // reading. Time that passed between runs can come only from the device clock.
  anchor_mono_ = monotonic_.MonotonicTicks();
  skew_ = from_store ? store_skew : file_skew;
  // Bring both copies into step on the next save.
  dirty_ = store_ != nullptr && !(in_file && in_store && file_utc == store_utc &&
                                  file_skew == store_skew);
}

// Local time minus the zone offset: 14:00 at +120 minutes is 12:00 UTC. No skew is applied here.
int64_t SecureClock::DeviceUtcTicks() {
  DateTime local = device_.NowLocal();
  return local.Ticks() - int64_t{device_.UtcOffsetMinutes()} * DateTime::kTicksPerMinute;
}

// If the last trusted time was 12:00:00 and the device is then set back to 11:00:00, a call ten
// monotonic seconds later returns 12:00:10. Once the device time plus skew_ reaches the trusted
// time, it leads again.
DateTime SecureClock::NowUtc() {
  const int64_t mono = monotonic_.MonotonicTicks();
  const int64_t candidate = DeviceUtcTicks() + skew_;
  int64_t now = candidate;
  if (anchored_) {
    const int64_t trusted = anchor_utc_ + (mono - anchor_mono_);
    if (candidate < trusted) {
      now = trusted;
      // holding_ limits the log to one line per episode. A lag of two seconds or less is still
      // held to the trusted time, only silently.
      if (!holding_ && trusted - candidate > kReportBehindTicks) {
        holding_ = true;
        dirty_ = true;
        log_.Write("device clock is " + Seconds(trusted - candidate) +
                   " s behind the last trusted time; keeping the trusted time");
      }
    } else {
      holding_ = false;
    }
  }
  // Every result becomes the floor for the next call. It must be set before Save, which computes
  // the stored time from the anchor. The very first call without stored state accepts the device
  // time as it is.
  anchored_ = true;
  anchor_utc_ = now;
  anchor_mono_ = mono;
  if (dirty_ || now - saved_utc_ >= kSaveEveryTicks || now < saved_utc_) Save();
  return DateTime(now, DateTimeKind::Utc);
}

// The offset is the device's current one, added after the correction, so a zone or summer-time
// change moves the local time while UTC runs on.
DateTime SecureClock::NowLocal() {
  int64_t utc = NowUtc().Ticks();
  return DateTime(utc + int64_t{device_.UtcOffsetMinutes()} * DateTime::kTicksPerMinute,
                  DateTimeKind::Local);
}

int SecureClock::UtcOffsetMinutes() {
  return device_.UtcOffsetMinutes();
}

const UtcOffset& SecureClock::Zone() {
  return device_.Zone();
}

void SecureClock::ObserveTrustedUtc(DateTime utc) {
  const int64_t device = DeviceUtcTicks();
  // Measured against the raw device time, so an earlier skew does not distort it. A device five
  // minutes ahead gives -300 s, which NowUtc then adds to each device reading.
  const int64_t skew = utc.Ticks() - device;
  if (std::llabs(skew) <= kTrustedToleranceTicks) {
    // The anchor stays, so if dropping the skew puts the device time behind it, NowUtc holds the
    // trusted time until the device catches up.
    if (skew_ != 0) {
      log_.Write("device clock agrees with the trusted time again");
      skew_ = 0;
      dirty_ = true;
    }
    return;
  }
  log_.Write("device clock is off by " + Seconds(-skew) +
             " s from the trusted time; using the trusted time");
  // The trusted time wins even when it is earlier than what this clock said: a device
  // clock set ahead is the one thing the monotonic rule alone cannot catch.
  skew_ = skew;
  anchored_ = true;
  anchor_utc_ = utc.Ticks();
  anchor_mono_ = monotonic_.MonotonicTicks();
  holding_ = false;
  dirty_ = true;
  Save();
}

bool SecureClock::ObserveHttpDate(std::string_view header) {
  auto t = DateTime::ParseHttpDate(header);
  if (!t) return false;
  ObserveTrustedUtc(*t);
  return true;
}

void SecureClock::Save() {
  if (!anchored_) {
    // The recursion ends because NowUtc sets anchored_ before it calls Save.
    NowUtc();  // anchors on the device clock and saves
    return;
  }
  // Carries the anchor forward to this moment by the monotonic source alone, without consulting
  // the device clock.
  const int64_t utc = anchor_utc_ + (monotonic_.MonotonicTicks() - anchor_mono_);
  nlohmann::json doc = {{"utc", std::to_string(utc)},
                        {"skew", std::to_string(skew_)},
                        {"tag", key_.Tag(InstallKey::Purpose::Clock, Message(utc, skew_))}};
  SaveFileDurably(state_file_, doc.dump(), log_, "cannot save the clock state");
  if (store_ != nullptr) {
    // Written after the file (saves reach the disk in order): a crash between the two
    // leaves the file the later one; a failed file write leaves the store's copy, which
    // is the floor all the same.
    PrefsBatch batch(*store_);
    // The batch commits at the end of this block and keeps the time and its skew together in one
    // write.
    store_->SetLong(kStoreUtcKey, utc);
    store_->SetLong(kStoreSkewKey, skew_);
  }
  saved_utc_ = utc;
  dirty_ = false;
}

}  // namespace velkora::platform
