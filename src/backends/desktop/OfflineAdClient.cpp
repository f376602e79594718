/*
 * Answers a request or a show with a failure, queued in due_ and delivered by the next Poll; the
 * callbacks for success are dropped uncalled.
 */
#include "backends/desktop/OfflineAdClient.h"

#include <utility>

namespace velkora::app {

void OfflineAdClient::Initialize(const std::string&) {}

void OfflineAdClient::RequestAd(const std::string& zone, platform::AdZoneCallback,
                                platform::AdErrorCallback on_error) {
  Fail(zone, std::move(on_error));
}

void OfflineAdClient::ShowAd(const std::string& zone, platform::AdZoneCallback,
                             platform::AdZoneCallback, platform::AdZoneCallback,
                             platform::AdErrorCallback on_error) {
  Fail(zone, std::move(on_error));
}

void OfflineAdClient::Fail(const std::string& zone, platform::AdErrorCallback on_error) {
  // An empty std::function would throw when Poll called it, so nothing is queued.
  if (!on_error) return;
  // The zone is captured by value, since the caller's string may be gone when Poll runs.
  due_.push_back([zone, on_error = std::move(on_error)] {
    on_error(platform::AdError{zone, "no ad network on the desktop"});
  });
}

void OfflineAdClient::Poll() {
  // A callback that asks again is answered on the next Poll, not in this one.
  std::vector<std::function<void()>> now;
  now.swap(due_);
  for (auto& f : now) f();
}

}  // namespace velkora::app
