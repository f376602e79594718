#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "platform/DateTime.h"
#include "platform/Obscured.h"
#include "rewards/Cooldown.h"

namespace velkora::engine {
class GameObject;
class Image;
}  // namespace velkora::engine

namespace velkora {

/// One banner's pictures, in display order.
struct BannerDb {
  std::vector<std::string> banner;
};

/// The menu's banner that the game's web service switches on: at most once every 15
/// minutes it asks which banner to show and where it links to, then shows it with its
/// pictures cycling once a second until it is closed.
class BannerDoro : public engine::Component {
 public:
  static constexpr std::string_view kPath = "/exploration/Velkora/GetBanner.php";
  static constexpr float kWaitSeconds = 900;

  /// `service_base` is the scheme and host of the game's web service.
  explicit BannerDoro(std::string_view service_base);

  std::string url;      ///< the banner endpoint
  std::string btn_url;  ///< field 2 of the last reply
  std::string active;   ///< field 3 of the last reply
  engine::Image* img_panel = nullptr;
  engine::Image* img_banner = nullptr;  ///< its object's button opens btn_url
  engine::GameObject* close_btn = nullptr;
  std::vector<std::string> items;  ///< every field of the last reply
  std::vector<BannerDb> banner_db;  ///< banner n is banner_db[n - 1]
  platform::Obscured<float> msToWait = kWaitSeconds;
  int count = 0;  ///< the next picture of the sequence; never reset

  std::string_view TypeName() const override { return "BannerDoro"; }
  void Start() override;
  void OnPause(bool paused) override;
  void OnQuit() override;
  void DescribeFields(engine::FieldReport& report) const override;
  void RegisterOperations(engine::Operations& ops) override;
  void Report(nlohmann::json& dump) const override;

  void ClickBtn();
  void CloseBanner();
  /// Ready exactly when the deadline minus now is below zero.
  bool IsGiftReady();
  platform::DateTime lastBannerDoro() const { return cooldown_.deadline(); }

 private:
  engine::Task GetBanner();
  engine::Task ShowBanner(std::string number);
  void SetShown(bool shown);
  /// The banner a reply's field 1 names: ASCII digits alone, from 1 to the number of
  /// banners, and a banner with at least one picture; else nothing.
  const BannerDb* Banner(const std::string& number) const;

  mutable Cooldown cooldown_{"lastBannerDoro", kWaitSeconds};
  std::string state_ = "idle";  ///< idle, fetching, shown, closed (for the dump)
};

}  // namespace velkora
