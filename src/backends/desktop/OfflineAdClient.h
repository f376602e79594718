#pragma once

#include <functional>
#include <vector>

#include "platform/AdClient.h"

namespace velkora::app {

/// The desktop's ad client until the local ad simulator exists: every request fails
/// with a clear message, as an ad network without a connection would, on the next
/// Poll (never inside the call that asked).
class OfflineAdClient final : public platform::AdClient {
 public:
  void Initialize(const std::string& app_key) override;
  void RequestAd(const std::string& zone, platform::AdZoneCallback on_response,
                 platform::AdErrorCallback on_error) override;
  void ShowAd(const std::string& zone, platform::AdZoneCallback on_open,
              platform::AdZoneCallback on_close, platform::AdZoneCallback on_reward,
              platform::AdErrorCallback on_error) override;
  void Poll() override;

 private:
  void Fail(const std::string& zone, platform::AdErrorCallback on_error);
  std::vector<std::function<void()>> due_;
};

}  // namespace velkora::app
