#pragma once

#include <string>
#include <string_view>

#include "service/ServiceConfig.h"

namespace velkora::service {

/// The bodies of the game's three endpoints, built once per config so that a request only
/// looks one up. Immutable: a reload builds a new table and swaps it in whole.
class ReplyTable {
 public:
  static constexpr std::string_view version_path = "/exploration/Velkora/GetVersion.php";
  static constexpr std::string_view banner_path = "/exploration/Velkora/GetBanner.php";
  static constexpr std::string_view promo_path = "/exploration/Velkora/GetTabligh.php";

  explicit ReplyTable(const ServiceConfig& config);

  /// The body served at PATH, or nullptr when PATH is not one of the game's endpoints.
  const std::string* find(std::string_view path) const;

  /// One decimal integer, nothing around it.
  const std::string& version() const { return version_; }
  /// "number;link;true" or "number;link;false": the game shows the banner only on "true".
  const std::string& banner() const { return banner_; }
  /// "number;link;1" or "number;link;0": the game opens the promo panel only on "1".
  const std::string& promo() const { return promo_; }

 private:
  std::string version_;
  std::string banner_;
  std::string promo_;
};

}  // namespace velkora::service
