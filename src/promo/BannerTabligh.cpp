/*
 * Opens and closes the store promo and lets the web service open it. The scene reaches the methods
 * through the registered operations. Fetch starts GetBanner, which stores the reply's fields and
 * calls the same ShowBanner the scene uses, so both ways open the same two parts. No cooldown
 * limits the requests.
 */
#include "promo/BannerTabligh.h"

#include <nlohmann/json.hpp>

#include "engine/DumpKey.h"
#include "engine/FieldReport.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Operations.h"
#include "engine/ServiceGet.h"
#include "engine/Services.h"
#include "platform/AndroidBridge.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace velkora {

const engine::DumpKey kBannerTablighKey("BannerTabligh");

BannerTabligh::BannerTabligh(std::string_view service_base, std::string bazaar_page,
                             std::string myket_page)
    : url(engine::ServiceGet::Url(service_base, kPath)),
      bazaar_page_(std::move(bazaar_page)),
      myket_page_(std::move(myket_page)) {}

// The panel's image and the banner object are switched separately, and either may be unset.
void BannerTabligh::ShowBanner() {
  if (img_panel) img_panel->set_enabled(true);
  if (banner) banner->SetActive(true);
}

void BannerTabligh::CloseBanner() {
  if (img_panel) img_panel->set_enabled(false);
  if (banner) banner->SetActive(false);
}

// The store buttons open the pages given to the constructor, not the btn_url of the reply.
void BannerTabligh::BazarBtn() {
  services().android.OpenUrl(bazaar_page_);
}

void BannerTabligh::MyketBtn() {
  services().android.OpenUrl(myket_page_);
}

void BannerTabligh::Fetch() {
  StartCoroutine(GetBanner());
}

engine::Task BannerTabligh::GetBanner() {
  engine::ServiceGet get(*this, "GetTabligh", url);
  const platform::WebResponse& r = co_await get;
  if (r.network_error) {
    services().log.Write(r.error.empty() ? "GetTabligh: network error" : r.error);
    co_return;
  }
  // The reply is one line of fields split at every ";", empty ones kept, nothing trimmed.
  items = text::Split(r.body, ';');
  // A short reply replaces items but leaves btn_url and active from the reply before it.
  if (items.size() < 3) co_return;
  btn_url = items[1];
  active = items[2];
  // Only the exact text "1" opens the promo: "a;b;1" does, "a;b;true" does not. No reply closes a
  // promo that is already open.
  if (active == "1") ShowBanner();
}

void BannerTabligh::DescribeFields(engine::FieldReport& report) const {
  if (img_panel) report.Object("img_panel", &img_panel->gameObject());
  report.Object("banner", banner);
}

void BannerTabligh::RegisterOperations(engine::Operations& ops) {
  ops.Add("ShowBanner", [this] { ShowBanner(); });
  ops.Add("CloseBanner", [this] { CloseBanner(); });
  ops.Add("BazarBtn", [this] { BazarBtn(); });
  ops.Add("MyketBtn", [this] { MyketBtn(); });
  // Registered under the coroutine's name but routed through Fetch, which passes the task to
  // StartCoroutine.
  ops.Add("GetBanner", [this] { Fetch(); });
}

// "shown" follows the banner object alone, not img_panel.
void BannerTabligh::Report(nlohmann::json& dump) const {
  dump[kBannerTablighKey.name()] = {{"url", url},
                                    {"btn_url", btn_url},
                                    {"active", active},
                                    {"items", items},
                                    {"shown", banner != nullptr && banner->activeSelf()}};
}

}  // namespace velkora
