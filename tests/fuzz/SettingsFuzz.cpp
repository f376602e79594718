// The content folder's settings.json: whatever the text, defaults fill every gap, and the
// settings read back unchanged once written out as JSON.

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "Check.h"
#include "Strings.h"
#include "content/Settings.h"

namespace {

using namespace velkora;
using fuzz::Require;
using nlohmann::json;

// The sizes are compared first because the loop uses one index for both lists. Product order
// counts: the same products in another order are not the same settings.
bool Same(const content::Settings& a, const content::Settings& b) {
  if (a.products.size() != b.products.size()) return false;
  for (size_t i = 0; i < a.products.size(); ++i) {
    if (a.products[i].id != b.products[i].id || a.products[i].type != b.products[i].type)
      return false;
  }
  return a.service_base == b.service_base && a.version == b.version &&
         a.package_name == b.package_name && a.bazaar_details == b.bazaar_details &&
         a.bazaar_web == b.bazaar_web && a.myket_web == b.myket_web && a.telegram == b.telegram &&
         a.share_link == b.share_link && a.tapsell_key == b.tapsell_key &&
         a.zone_video == b.zone_video && a.zone_auto == b.zone_auto &&
         a.web_timeout_seconds == b.web_timeout_seconds;
}

// Must cover the fields that Same compares: one left out here would come back as its default and
// fail the round trip whenever its value was another.
json ToJson(const content::Settings& s) {
  json products = json::array();
  // A braced list made up of pairs that start with a string becomes a JSON object, so each product
  // is appended as one object.
  for (const auto& p : s.products) products.push_back({{"id", p.id}, {"type", p.type}});
  return {{"service_base", s.service_base},
          {"version", s.version},
          {"package_name", s.package_name},
          {"bazaar_details", s.bazaar_details},
          {"bazaar_web", s.bazaar_web},
          {"myket_web", s.myket_web},
          {"telegram", s.telegram},
          {"share_link", s.share_link},
          {"tapsell_key", s.tapsell_key},
          {"zone_video", s.zone_video},
          {"zone_auto", s.zone_auto},
          {"products", products},
          {"web_timeout_seconds", s.web_timeout_seconds}};
}

// A number that was taken must be the number the file holds, not a wrapped one.
void CheckTakenNumber(const json& root, const char* key, int taken,
                      const std::vector<std::string>& problems) {
  auto it = root.find(key);
  if (it == root.end()) return;
  // This has to match the wording of FromJson to the letter, or a value that was refused would go
  // on to the comparison below.
  const std::string complaint = std::string("settings.json: ") + key + " is not an integer";
  if (std::find(problems.begin(), problems.end(), complaint) != problems.end()) return;
  // Comparing the decimal text shows a wrapped value: 4294967297 in the file dumps as those ten
  // digits, while an int cut down from it would be 1. A fraction such as 5.0 fails too, since it
  // dumps with its point.
  Require(it->dump() == std::to_string(taken), "an integer setting is taken as it stands");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Bytes(data, size);
  std::vector<std::string> problems;
  const content::Settings s = content::Settings::FromJson(text, &problems);
  Require(Same(s, content::Settings::FromJson(text)),
          "the same settings with or without a problem list");
  for (const auto& p : problems)
    Require(p.starts_with("settings.json: "), "problems name the file");

  // These arguments turn off exceptions and allow comments. Bad text gives a discarded value,
  // which is no object, so the comparisons with the file are skipped.
  const json root = json::parse(text.begin(), text.end(), nullptr, false, true);
  if (root.is_object()) {
    CheckTakenNumber(root, "version", s.version, problems);
    CheckTakenNumber(root, "web_timeout_seconds", s.web_timeout_seconds, problems);
    // Products are matched to array elements by position, which holds only if no element was left
    // out; with unequal sizes nothing is compared.
    if (auto it = root.find("products");
        it != root.end() && it->is_array() && it->size() == s.products.size()) {
      for (size_t i = 0; i < s.products.size(); ++i) {
        // On an element that is not an object, find returns end(), so it is passed over like one
        // without a type.
        auto type = (*it)[i].find("type");
        const std::string complaint =
            "settings.json: product " + s.products[i].id + " has a type that is not an integer";
        if (type == (*it)[i].end() ||
            std::find(problems.begin(), problems.end(), complaint) != problems.end())
          continue;
        Require(type->dump() == std::to_string(s.products[i].type),
                "a product type is taken as it stands");
      }
    }
  }

  std::vector<std::string> again_problems;
  // The settings in s already have defaults in place of what was refused, so a second reading has
  // nothing left to complain about.
  const content::Settings again = content::Settings::FromJson(ToJson(s).dump(), &again_problems);
  Require(again_problems.empty(), "settings written out read back without a problem");
  Require(Same(s, again), "settings written out read back the same");
  return 0;
}
