#include "service/ReplyTable.h"

namespace velkora::service {

// The two endpoints spell their switch differently and the game compares the whole field,
// so each gets its own word for "on".
ReplyTable::ReplyTable(const ServiceConfig& config)
    : version_(std::to_string(config.version)),
      banner_(std::to_string(config.banner_number) + ";" + config.banner_link + ";" +
              (config.banner_show ? "true" : "false")),
      promo_(config.promo_number + ";" + config.promo_link + ";" +
             (config.promo_show ? "1" : "0")) {}

const std::string* ReplyTable::find(std::string_view path) const {
  if (path == version_path) {
    return &version_;
  }
  if (path == banner_path) {
    return &banner_;
  }
  if (path == promo_path) {
    return &promo_;
  }
  return nullptr;
}

}  // namespace velkora::service
