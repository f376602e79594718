#pragma once

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "platform/AdClient.h"

namespace velkora::app {

/// The desktop's ad network: a placeholder video that the game draws full-screen with its
/// countdown and a close button. A request is answered on the next Poll; a shown ad opens
/// on the next Poll, earns its reward when the countdown ends and closes when the player
/// closes it (before the end: no reward). Every callback comes from Poll, never from
/// inside the call that asked.
class LocalAdClient final : public platform::AdClient {
 public:
  static constexpr double kVideoSeconds = 5;

  struct Options {
    /// How many of the next requests fail, as without a connection.
    int fail_requests = 0;
    /// Zones the stand-in has no ad for: a request there fails as an ad network's "no
    /// fill" does (the automatic ad, which a desktop player never asked for).
    std::set<std::string> unfilled_zones;
    /// Seconds from any fixed point; a steady clock when empty.
    std::function<double()> now;
  };

  explicit LocalAdClient(Options options);

  void Initialize(const std::string& app_key) override;
  void RequestAd(const std::string& zone, platform::AdZoneCallback on_response,
                 platform::AdErrorCallback on_error) override;
  void ShowAd(const std::string& zone, platform::AdZoneCallback on_open,
              platform::AdZoneCallback on_close, platform::AdZoneCallback on_reward,
              platform::AdErrorCallback on_error) override;
  void Poll() override;
  std::optional<platform::AdOnScreen> OnScreen() const override;
  void CloseOnScreen() override;

  /// The next request fails (for trying the failure path).
  void FailNextRequest() { ++options_.fail_requests; }

 private:
  struct Showing {
    std::string zone;
    platform::AdZoneCallback on_close, on_reward;
    double started = 0;
    bool rewarded = false;
  };

  double Now() const;
  void Later(std::function<void()> f) { due_.push_back(std::move(f)); }

  Options options_;
  std::set<std::string> fetched_;
  std::optional<Showing> showing_;
  std::vector<std::function<void()>> due_;
};

}  // namespace velkora::app
