#pragma once

#include <string>

#include "engine/Component.h"
#include "rewards/Cooldown.h"

namespace velkora {

/// The automatic ad: when its scene starts, at most once every 15 minutes, one ad of its
/// own zone is fetched and shown. It has no controls and pays nothing. The wait starts
/// before the request, so a failed request also waits its 15 minutes.
class BannerTapsell : public engine::Component {
 public:
  static constexpr float kWaitSeconds = 900;

  std::string TAPSELL_KEY;
  std::string Baner_Id;
  float msToWait = kWaitSeconds;

  std::string_view TypeName() const override { return "BannerTapsell"; }
  void Awake() override;
  void Start() override;
  void OnPause(bool paused) override;
  void OnQuit() override;
  void Report(nlohmann::json& dump) const override;

  /// Ready once the deadline is reached (nothing stored: ready now).
  bool IsGiftReady();
  platform::DateTime lastBanner() const { return cooldown_.deadline(); }

 private:
  void RequestBanner();
  void showBanner();

  mutable Cooldown cooldown_{"lastBanner", kWaitSeconds};
  int requests_ = 0;
};

}  // namespace velkora
