/*
 * Reads the settings text over a Settings object that already holds its defaults. FromJson parses
 * the text once, then passes each key to a small reader that overwrites its field only when the
 * value has the right type. A fault therefore costs one key, not the whole file, unless the text
 * is not a JSON object at all. Faults are gathered as lines through Problem, which drops them when
 * the caller gave no list.
 */
#include "content/Settings.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace velkora::content {
namespace {

using nlohmann::json;

void Problem(std::vector<std::string>* problems, std::string line) {
  if (problems) problems->push_back("settings.json: " + std::move(line));
}

// An unsigned number past the signed range would wrap in get<long long>().
bool FitsInt(const json& v) {
  if (v.is_number_unsigned()) {
    return v.get<unsigned long long>() <=
           static_cast<unsigned long long>(std::numeric_limits<int>::max());
  }
  // A number written with a fraction is neither kind of integer, so 5.0 is refused as well.
  return v.is_number_integer() && v.get<long long>() >= std::numeric_limits<int>::min() &&
         v.get<long long>() <= std::numeric_limits<int>::max();
}

void ReadText(const json& root, const char* key, std::string& out,
              std::vector<std::string>* problems) {
  auto it = root.find(key);
  // An absent key is no fault: `out` keeps its default and nothing is reported.
  if (it == root.end()) return;
  if (it->is_string()) {
    out = it->get<std::string>();
  } else {
    Problem(problems, std::string(key) + " is not a text");
  }
}

void ReadInt(const json& root, const char* key, int& out, std::vector<std::string>* problems) {
  auto it = root.find(key);
  if (it == root.end()) return;
  // The range is checked before get<int>(), which would cut down a value such as 3000000000
  // without any error.
  if (FitsInt(*it)) {
    out = it->get<int>();
  } else {
    Problem(problems, std::string(key) + " is not an integer");
  }
}

void ReadProducts(const json& root, std::vector<Product>& out, std::vector<std::string>* problems) {
  auto it = root.find("products");
  if (it == root.end()) return;
  if (!it->is_array()) {
    Problem(problems, "products is not a list");
    return;
  }
  // Built aside and moved into `out` only at the end, so a list that is given up halfway leaves
  // the earlier one whole.
  std::vector<Product> products;
  for (const json& item : *it) {
    auto id = item.is_object() ? item.find("id") : item.end();
    // The order of these tests matters: `id` may be dereferenced only once it is known not to be
    // the end.
    if (!item.is_object() || id == item.end() || !id->is_string()) {
      Problem(problems, "a product has no text id");
      // One product without an id discards the whole list, because skipping it would shift the
      // index of those after it. A bad type or price below only leaves that field at its default.
      return;
    }
    Product p;
    p.id = id->get<std::string>();
    auto type = item.find("type");
    if (type != item.end()) {
      if (FitsInt(*type)) {
        p.type = type->get<int>();
      } else {
        Problem(problems, "product " + p.id + " has a type that is not an integer");
      }
    }
    if (auto price = item.find("price"); price != item.end()) {
      if (price->is_string())
        p.price = price->get<std::string>();
      else
        Problem(problems, "product " + p.id + " has a price that is not text");
    }
    products.push_back(std::move(p));
  }
  out = std::move(products);
}

}  // namespace

Settings Settings::FromJson(std::string_view text, std::vector<std::string>* problems) {
  Settings s;
  // With exceptions off, broken text gives a discarded value instead of throwing; comments in the
  // file are accepted.
  json root = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false,
                          /*ignore_comments=*/true);
  if (root.is_discarded() || !root.is_object()) {
    Problem(problems, "not a JSON object; built-in defaults used");
    return s;
  }
  ReadText(root, "service_base", s.service_base, problems);
  ReadInt(root, "version", s.version, problems);
  ReadText(root, "package_name", s.package_name, problems);
  ReadText(root, "bazaar_details", s.bazaar_details, problems);
  ReadText(root, "bazaar_web", s.bazaar_web, problems);
  ReadText(root, "myket_web", s.myket_web, problems);
  ReadText(root, "telegram", s.telegram, problems);
  ReadText(root, "share_link", s.share_link, problems);
  ReadText(root, "tapsell_key", s.tapsell_key, problems);
  ReadText(root, "zone_video", s.zone_video, problems);
  ReadText(root, "zone_auto", s.zone_auto, problems);
  // Giving up on the products leaves only that reader, so the timeout after it is still read.
  ReadProducts(root, s.products, problems);
  ReadInt(root, "web_timeout_seconds", s.web_timeout_seconds, problems);
  return s;
}

}  // namespace velkora::content
