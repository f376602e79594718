/*
 * Turns one options struct into a complete set of services. Accessors such as ads() and billing()
 * return the headless types, so a driver can script answers and read records, while services()
 * gives the engine the same objects. Both sides therefore work on shared state, and no reference
 * taken from here may outlive the HeadlessServices object.
 */
#pragma once
// Every platform service in its headless form, owned together, plus the engine's
// Services view of them. Used by velkora-sim and by tests.

#include <filesystem>
#include <memory>

#include "backends/headless/HeadlessAppHost.h"
#include "backends/headless/NullAudioDevice.h"
#include "engine/Services.h"
#include "platform/DateTime.h"
#include "platform/FileLog.h"
#include "backends/headless/HeadlessAdClient.h"
#include "backends/headless/HeadlessBillingClient.h"
#include "platform/Paths.h"
#include "platform/PlainPrefs.h"
#include "platform/Random.h"
#include "backends/headless/RecordingAndroidBridge.h"
#include "backends/headless/RecordingLog.h"
#include "backends/headless/ScriptedClock.h"
#include "backends/headless/ScriptedWebClient.h"
#include "platform/SecureClock.h"
#include "platform/SecurePrefs.h"
#include "platform/TextShaper.h"

namespace velkora::backends {

struct HeadlessOptions {
  // Handed to Paths, which the log file, both preference stores and the secure clock are built on,
  // so runs that share a directory can meet each other's saved state.
  std::filesystem::path data_dir;
  uint64_t seed = 1;
  platform::DateTime start;  // local wall-clock time at start
  // Minutes to match `start`; with the default 0, local time and UTC are the same.
  int utc_offset_minutes = 0;
  bool log_to_stderr = false;
};

class HeadlessServices {
 public:
  explicit HeadlessServices(const HeadlessOptions& options);
  ~HeadlessServices();

  /// Advances the wall clock and the monotonic clock by one frame's time.
  void AdvanceClock(double seconds);

  platform::RecordingLog& log() { return *log_; }
  platform::SecurePrefs& prefs() { return *prefs_; }
  platform::PlainPrefs& plain() { return *plain_; }
  platform::ScriptedClock& wall_clock() { return *wall_; }
  platform::SecureClock& clock() { return *clock_; }
  platform::ScriptedWebClient& web() { return *web_; }
  platform::HeadlessAdClient& ads() { return *ads_; }
  platform::HeadlessBillingClient& billing() { return *billing_; }
  platform::RecordingAndroidBridge& android() { return *android_; }
  platform::Paths& paths() { return *paths_; }
  HeadlessAppHost& app() { return app_; }
  // The audio device is not part of engine::Services; HeadlessSession passes it to the engine
  // separately.
  NullAudioDevice& audio() { return audio_; }
  engine::Services& services() { return *services_; }

 private:
  // Members are destroyed in reverse order, so these declarations follow the dependencies:
  // services_ goes first, and the paths and logs outlive the stores and the clock that were handed
  // them.
  std::unique_ptr<platform::Paths> paths_;
  std::unique_ptr<platform::FileLog> file_log_;
  std::unique_ptr<platform::RecordingLog> log_;
  std::unique_ptr<platform::SecurePrefs> prefs_;
  std::unique_ptr<platform::PlainPrefs> plain_;
  std::unique_ptr<platform::ScriptedClock> wall_;
  std::unique_ptr<platform::SecureClock> clock_;
  std::unique_ptr<platform::TextShaper> shaper_;
  std::unique_ptr<platform::ScriptedWebClient> web_;
  std::unique_ptr<platform::HeadlessAdClient> ads_;
  std::unique_ptr<platform::HeadlessBillingClient> billing_;
  std::unique_ptr<platform::RecordingAndroidBridge> android_;
  std::unique_ptr<platform::Random> random_;
  // Held by value, so it exists before the constructor body puts it into services_.
  HeadlessAppHost app_;
  NullAudioDevice audio_;
  std::unique_ptr<engine::Services> services_;
};

}  // namespace velkora::backends
