#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace velkora::engine {
class GameObject;
class Image;
}  // namespace velkora::engine

namespace velkora {

/// The store promo: a panel with two buttons that open the game's page on Bazaar's and
/// on Myket's web site. The scene opens and closes it; the web service can open it too
/// when the scene asks (`Fetch`).
class BannerTabligh : public engine::Component {
 public:
  static constexpr std::string_view kPath = "/exploration/Velkora/GetTabligh.php";

  /// `service_base` is the scheme and host of the game's web service; the two pages
  /// are the game's on each store's web site.
  BannerTabligh(std::string_view service_base, std::string bazaar_page, std::string myket_page);

  std::string url;      ///< the promo endpoint
  std::string btn_url;  ///< field 2 of the last reply; read by no operation
  std::string active;   ///< field 3 of the last reply
  engine::Image* img_panel = nullptr;
  engine::GameObject* banner = nullptr;  ///< the panel with its two store buttons
  std::vector<std::string> items;        ///< every field of the last reply

  std::string_view TypeName() const override { return "BannerTabligh"; }
  void DescribeFields(engine::FieldReport& report) const override;
  void RegisterOperations(engine::Operations& ops) override;
  void Report(nlohmann::json& dump) const override;

  void ShowBanner();
  void CloseBanner();
  void BazarBtn();
  void MyketBtn();
  /// Starts the request to the service; its reply "…;…;1" opens the panel.
  void Fetch();

 private:
  engine::Task GetBanner();

  std::string bazaar_page_, myket_page_;
};

}  // namespace velkora
