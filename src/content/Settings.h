#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/Product.h"

namespace velkora::content {

/// The built-in settings of the game, read from content/settings.json. Every
/// missing or unusable key keeps the default below.
struct Settings {
  std::string service_base = "http://127.0.0.1:8080";
  int version = 1;  ///< this build's version number, compared with the service's
  std::string package_name = "ir.velkora.game";
  std::string bazaar_details = "bazaar://details?id=";  ///< followed by a package name
  std::string bazaar_web = "https://cafebazaar.ir/app/";
  std::string myket_web = "https://myket.ir/app/";
  std::string telegram = "https://t.me/velkora_game";
  std::string share_link = "https://velkora.ir/dl";
  std::string tapsell_key;            ///< 70 lowercase letters
  std::string zone_video, zone_auto;  ///< 24 lowercase hex digits each, different
  std::vector<Product> products;      ///< the five coin packs, index 0 to 4
  int web_timeout_seconds = 15;

  /// Reads a settings.json text. Bad JSON gives the defaults; a key of the wrong
  /// type keeps its default. Each such fault adds a line to `problems` if given.
  static Settings FromJson(std::string_view json, std::vector<std::string>* problems = nullptr);
};

}  // namespace velkora::content
