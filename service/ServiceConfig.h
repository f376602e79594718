#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velkora::service {

/// What the operator wants the game to be told: the newest version, the server banner and the
/// store promo. Read from `key = value` lines (see service/velkora.conf); every key must be
/// present exactly once, so a file caught half-written by an editor is refused, not half-used.
class ServiceConfig {
 public:
  std::int32_t version = 0;  ///< newest published build number

  std::int32_t banner_number = 1;  ///< 1-based entry of the game's banner pictures
  std::string banner_link;         ///< opened by the banner's button; may be empty
  bool banner_show = false;

  std::string promo_number;  ///< first promo field; the game does not read it
  std::string promo_link;    ///< second promo field; the game stores it but never opens it
  bool promo_show = false;

  /// Throws ConfigError naming the line at fault.
  static ServiceConfig parse(std::string_view text);

  /// Reads and parses FILE; every ConfigError names the file. Files over max_file_bytes are
  /// refused: the config is a handful of lines and anything bigger is a mistake.
  static ServiceConfig load(const std::string& file);

  static constexpr std::size_t max_file_bytes = 64 * 1024;
};

}  // namespace velkora::service
