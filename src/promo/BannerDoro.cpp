/*
 * Fetches a banner choice from the web service and plays its pictures. Start asks only when the
 * cooldown is due; GetBanner checks the reply, opens the panel and hands over to ShowBanner, a
 * second coroutine that swaps pictures until the image is disabled. SetShown is the one switch for
 * the panel, picture and close button, and disabling the picture is also what stops the cycling.
 */
#include "promo/BannerDoro.h"

#include <nlohmann/json.hpp>

#include "content/Keys.h"
#include "engine/Button.h"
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

const engine::DumpKey kBannerDoroKey("BannerDoro");

BannerDoro::BannerDoro(std::string_view service_base)
    : url(engine::ServiceGet::Url(service_base, kPath)) {}

void BannerDoro::Start() {
  // Rebuilt here so that a msToWait set before Start takes effect. Load has to come before IsDue,
  // which decides on the loaded deadline.
  cooldown_ = Cooldown(std::string(keys::kLastBannerDoro.name), msToWait);
  cooldown_.Load(services());
  if (cooldown_.IsDue()) StartCoroutine(GetBanner());
}

bool BannerDoro::IsGiftReady() {
  return cooldown_.IsReady();
}

engine::Task BannerDoro::GetBanner() {
  state_ = "fetching";
  engine::ServiceGet get(*this, "GetBanner", url);
  const platform::WebResponse& r = co_await get;
  state_ = "idle";
  if (r.network_error) {
    services().log.Write(r.error.empty() ? "GetBanner: network error" : r.error);
    co_return;
  }
  // The reply is one line of fields split at every ";", empty ones kept, nothing trimmed.
  items = text::Split(r.body, ';');
  // "2;page;true" gives exactly the three fields needed. A shorter reply leaves btn_url and active
  // as they were, though items already holds the new pieces.
  if (items.size() < 3) co_return;
  btn_url = items[1];
  active = items[2];
  // The match is exact: "true" followed by a line break is a different text and shows nothing.
  if (active != "true") co_return;
  // Field 1 must name one of the game's banners; anything else would show an empty
  // panel (or read past the list), so the panel stays closed and the next visit asks
  // again.
  if (Banner(items[0]) == nullptr) {
    services().log.Write("GetBanner: no banner numbered \"" + items[0].substr(0, 32) +
                         "\" (the game has " + std::to_string(banner_db.size()) +
                         "); nothing shown");
    co_return;
  }
  // The picture must be enabled before ShowBanner starts, since its loop runs only while
  // img_banner is enabled.
  SetShown(true);
  state_ = "shown";
  StartCoroutine(ShowBanner(items[0]));
  // The wait starts only once a banner is shown. A network error, a short reply or an inactive
  // banner returns earlier and leaves the cooldown unused.
  cooldown_.Use();
}

// Nine digits at most keep n within a 32-bit long. "12" builds 1, then 1 * 10 + 2 = 12, and gives
// banner_db[11]; leading zeros are accepted, so "012" gives the same banner, while "0" is refused.
const BannerDb* BannerDoro::Banner(const std::string& number) const {
  if (number.empty() || number.size() > 9) return nullptr;
  long n = 0;
  for (char c : number) {
    if (c < '0' || c > '9') return nullptr;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || static_cast<size_t>(n) > banner_db.size()) return nullptr;
  const BannerDb& db = banner_db[static_cast<size_t>(n - 1)];
  return db.banner.empty() ? nullptr : &db;
}

// The number is taken by value because the coroutine outlives the call that started it; a
// reference into items could dangle.
engine::Task BannerDoro::ShowBanner(std::string number) {
  const BannerDb* db = Banner(number);
  if (db == nullptr || img_banner == nullptr) co_return;
  // A copy, so that the loop does not depend on banner_db staying unchanged between its waits.
  const std::vector<std::string> sequence = db->banner;
  while (img_banner->enabled()) {
    // `count` is shared by every banner of the run: a new one starts where the last left off.
    if (count < 0 || static_cast<size_t>(count) >= sequence.size()) count = 0;
    img_banner->set_sprite(sequence[static_cast<size_t>(count)]);
    // Banner refuses an empty list, so size() - 1 cannot wrap. With three pictures count runs 0,
    // 1, 2, 0.
    if (static_cast<size_t>(count) < sequence.size() - 1)
      ++count;
    else
      count = 0;
    // Closing is noticed only after this wait, when the loop tests the picture again.
    co_await engine::Seconds(1);
  }
}

void BannerDoro::ClickBtn() {
  services().android.OpenUrl(btn_url);
}

void BannerDoro::CloseBanner() {
  SetShown(false);
  // Only a shown banner becomes "closed"; closing during a request leaves "fetching" in place.
  if (state_ == "shown") state_ = "closed";
}

void BannerDoro::SetShown(bool shown) {
  if (img_panel) img_panel->set_enabled(shown);
  if (img_banner) {
    img_banner->set_enabled(shown);
    if (auto* button = img_banner->gameObject().GetComponent<engine::Button>())
      button->set_enabled(shown);
  }
  if (close_btn) close_btn->SetActive(shown);
}

void BannerDoro::OnPause(bool paused) {
  cooldown_.OnPause(paused);
}

void BannerDoro::OnQuit() {
  cooldown_.OnQuit();
}

void BannerDoro::DescribeFields(engine::FieldReport& report) const {
  if (img_panel) report.Object("img_panel", &img_panel->gameObject());
  if (img_banner) report.Object("img_banner", &img_banner->gameObject());
  report.Object("close_btn", close_btn);
}

void BannerDoro::RegisterOperations(engine::Operations& ops) {
  ops.Add("ClickBtn", [this] { ClickBtn(); });
  ops.Add("CloseBanner", [this] { CloseBanner(); });
}

void BannerDoro::Report(nlohmann::json& dump) const {
  nlohmann::json me = cooldown_.Describe();
  if (me.is_null()) me = nlohmann::json::object();
  me["url"] = url;
  me["btn_url"] = btn_url;
  me["active"] = active;
  me["items"] = items;
  me["count"] = count;
  me["state"] = state_;
  me["shown"] = img_panel != nullptr && img_panel->enabled();
  me["sprite"] = img_banner ? img_banner->sprite() : "";
  nlohmann::json db = nlohmann::json::array();
  for (const BannerDb& b : banner_db) db.push_back(b.banner);
  me["banner_db"] = std::move(db);
  dump[kBannerDoroKey.name()] = std::move(me);
}

}  // namespace velkora
