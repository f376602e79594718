#pragma once

#include <functional>
#include <optional>
#include <string>

namespace velkora::platform {

struct AdError {
  std::string zone;
  std::string message;
};

/// An ad that the game draws itself (the desktop stand-in for the ad network).
struct AdOnScreen {
  std::string zone;
  int seconds_left = 0;  ///< whole seconds until the reward; 0 once it is earned
};

using AdZoneCallback = std::function<void(const std::string& zone)>;
using AdErrorCallback = std::function<void(const AdError&)>;

/// The ad network's rewarded videos. Every callback arrives on the main thread,
/// between frames, never from inside the call that asked for it.
class AdClient {
 public:
  virtual ~AdClient() = default;
  /// May be called again (every scene with ads does); later calls change nothing.
  virtual void Initialize(const std::string& app_key) = 0;
  /// Exactly one of the two callbacks follows.
  virtual void RequestAd(const std::string& zone, AdZoneCallback on_response,
                         AdErrorCallback on_error) = 0;
  /// Shows the ad fetched for the zone. on_reward means the player earned the reward;
  /// each call of it is one reward.
  virtual void ShowAd(const std::string& zone, AdZoneCallback on_open, AdZoneCallback on_close,
                      AdZoneCallback on_reward, AdErrorCallback on_error) = 0;
  /// Runs the callbacks that are due; the engine calls it once a frame, before Update.
  virtual void Poll() {}
  /// For a client whose ad the game draws: the ad being shown, else nothing.
  virtual std::optional<AdOnScreen> OnScreen() const { return std::nullopt; }
  /// The player closes the ad the game draws; before its end it earns nothing.
  virtual void CloseOnScreen() {}
};

}  // namespace velkora::platform
