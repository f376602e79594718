/*
 * Builds the headless services in dependency order and gathers them into one engine::Services.
 * Paths and logs come first because the preference stores and the secure clock are handed them.
 * After that, time moves only as AdvanceClock pushes the scripted clock on.
 */
#include "backends/headless/HeadlessServices.h"

#include "platform/FileLog.h"
#include "platform/FilePlainPrefs.h"
#include "platform/FileSecurePrefs.h"
#include "backends/headless/HeadlessAdClient.h"
#include "backends/headless/HeadlessBillingClient.h"
#include "backends/headless/RecordingAndroidBridge.h"
#include "backends/headless/RecordingLog.h"
#include "backends/headless/ScriptedClock.h"
#include "backends/headless/ScriptedWebClient.h"

namespace velkora::backends {

HeadlessServices::HeadlessServices(const HeadlessOptions& o) {
  paths_ = std::make_unique<platform::Paths>(o.data_dir);
  file_log_ = std::make_unique<platform::FileLog>(paths_->Join("velkora.log"), o.log_to_stderr);
  log_ = std::make_unique<platform::RecordingLog>(file_log_.get());
  prefs_ = std::make_unique<platform::FileSecurePrefs>(*paths_, *log_);
  plain_ = std::make_unique<platform::FilePlainPrefs>(*paths_, *log_);
  wall_ = std::make_unique<platform::ScriptedClock>(o.start, o.utc_offset_minutes);
  // The scripted clock is passed twice, as wall clock and as monotonic clock, so a single Advance
  // moves both.
  clock_ = std::make_unique<platform::SecureClock>(*wall_, *wall_, *paths_, *log_, prefs_.get());
  shaper_ = std::make_unique<platform::TextShaper>();
  web_ = std::make_unique<platform::ScriptedWebClient>();
  ads_ = std::make_unique<platform::HeadlessAdClient>();
  billing_ = std::make_unique<platform::HeadlessBillingClient>();
  android_ = std::make_unique<platform::RecordingAndroidBridge>();
  random_ = std::make_unique<platform::Random>(o.seed);
  services_ = std::unique_ptr<engine::Services>(
      new engine::Services{*log_, *prefs_, *plain_, *clock_, *shaper_, *web_, *ads_, *billing_,
                           *android_, *random_, *paths_, app_});
}

HeadlessServices::~HeadlessServices() {
  // Saving in the destructor body comes before the members are destroyed, so the paths, log and
  // preferences handed to the clock still exist.
  if (clock_) clock_->Save();
}

void HeadlessServices::AdvanceClock(double seconds) {
  wall_->Advance(seconds);
}

}  // namespace velkora::backends
