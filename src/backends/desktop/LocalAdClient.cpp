/*
 * Stands in for an ad network without contacting one: requests are answered from the options, and
 * a shown ad is a record with a start time. A zone must be requested before ShowAd accepts it.
 * Answers are queued with Later and run from Poll, which must therefore be called regularly; it
 * also pays the reward itself once the video time has passed.
 */
#include "backends/desktop/LocalAdClient.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace velkora::app {

LocalAdClient::LocalAdClient(Options options) : options_(std::move(options)) {}

double LocalAdClient::Now() const {
  if (options_.now) return options_.now();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void LocalAdClient::Initialize(const std::string&) {}

void LocalAdClient::RequestAd(const std::string& zone, platform::AdZoneCallback on_response,
                              platform::AdErrorCallback on_error) {
  // Checked before the unfilled zones, so a request for one of those also uses up a failure.
  if (options_.fail_requests > 0) {
    --options_.fail_requests;
    Later([zone, on_error = std::move(on_error)] {
      if (on_error) on_error({zone, "the desktop ad stand-in was told to fail this request"});
    });
    return;
  }
  if (options_.unfilled_zones.count(zone)) {
    Later([zone, on_error = std::move(on_error)] {
      if (on_error) on_error({zone, "no ad to fill this zone on the desktop"});
    });
    return;
  }
  fetched_.insert(zone);
  Later([zone, on_response = std::move(on_response)] {
    if (on_response) on_response(zone);
  });
}

void LocalAdClient::ShowAd(const std::string& zone, platform::AdZoneCallback on_open,
                           platform::AdZoneCallback on_close, platform::AdZoneCallback on_reward,
                           platform::AdErrorCallback on_error) {
  const char* why = nullptr;
  if (showing_) why = "another ad is on the screen";
  else if (!fetched_.count(zone)) why = "no ad was fetched for this zone";
  if (why) {
    Later([zone, why, on_error = std::move(on_error)] {
      if (on_error) on_error({zone, why});
    });
    return;
  }
  fetched_.erase(zone);  // one show per fetched ad
  showing_ = Showing{zone, std::move(on_close), std::move(on_reward), Now(), false};
  Later([zone, on_open = std::move(on_open)] {
    if (on_open) on_open(zone);
  });
}

void LocalAdClient::Poll() {
  // A callback that asks again is answered on the next Poll, not in this one.
  std::vector<std::function<void()>> now;
  now.swap(due_);
  for (auto& f : now) f();
  if (showing_ && !showing_->rewarded && Now() - showing_->started >= kVideoSeconds) {
    // Set before the callback runs, so the reward is paid once; the callback is copied because it
    // may close the ad, which destroys the record.
    showing_->rewarded = true;
    auto reward = showing_->on_reward;
    if (reward) reward(showing_->zone);
  }
}

std::optional<platform::AdOnScreen> LocalAdClient::OnScreen() const {
  if (!showing_) return std::nullopt;
  const double left = kVideoSeconds - (Now() - showing_->started);
  // Rounded up and held at 1 until Poll marks the reward: 4.2 seconds left shows 5, and -0.1 still
  // shows 1.
  return platform::AdOnScreen{showing_->zone,
                              showing_->rewarded ? 0 : std::max(1, int(std::ceil(left)))};
}

void LocalAdClient::CloseOnScreen() {
  if (!showing_) return;
  Later([zone = showing_->zone, on_close = std::move(showing_->on_close)] {
    if (on_close) on_close(zone);
  });
  // Closing early pays nothing, since Poll finds no record afterwards.
  showing_.reset();
}

}  // namespace velkora::app
