#pragma once

#include <deque>
#include <vector>

#include "platform/AdClient.h"

namespace velkora::platform {

/// One ad client call, as the driver's `ads` dump shows it.
struct AdCall {
  std::string op;  // "init", "request", "show"
  std::string zone;
};

/// The headless ad network: records every call; the driver answers. Requests are
/// answered oldest first; the show callbacks go to the ad shown last.
class HeadlessAdClient final : public AdClient {
 public:
  void Initialize(const std::string& app_key) override;
  void RequestAd(const std::string& zone, AdZoneCallback on_response,
                 AdErrorCallback on_error) override;
  void ShowAd(const std::string& zone, AdZoneCallback on_open, AdZoneCallback on_close,
              AdZoneCallback on_reward, AdErrorCallback on_error) override;

  /// Each returns false, doing nothing, when there is no request (or shown ad) to answer.
  bool RespondOldest();
  bool ErrorOldest(const std::string& message);
  bool Open();
  bool Close();
  bool Reward();
  bool ShowError(const std::string& message);

  std::vector<AdCall> TakeCalls();
  size_t PendingRequests() const { return requests_.size(); }
  const std::string& AppKey() const { return app_key_; }

 private:
  struct Request {
    std::string zone;
    AdZoneCallback on_response;
    AdErrorCallback on_error;
  };
  struct Shown {
    std::string zone;
    AdZoneCallback on_open, on_close, on_reward;
    AdErrorCallback on_error;
  };

  std::string app_key_;
  std::deque<Request> requests_;
  bool showing_ = false;
  Shown shown_;
  std::vector<AdCall> calls_;
};

}  // namespace velkora::platform
