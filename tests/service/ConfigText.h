#pragma once

#include <string>

namespace velkora::service::test {

/// A complete config file, one field changed at a time by the tests.
struct ConfigText {
  std::string version = "7";
  std::string banner_number = "2";
  std::string banner_link = "https://example.org/banner?id=2";
  std::string banner_show = "true";
  std::string promo_number = "5";
  std::string promo_link = "https://example.org/promo";
  std::string promo_show = "1";

  std::string text() const {
    return "version = " + version + "\nbanner.number = " + banner_number +
           "\nbanner.link = " + banner_link + "\nbanner.show = " + banner_show +
           "\npromo.number = " + promo_number + "\npromo.link = " + promo_link +
           "\npromo.show = " + promo_show + "\n";
  }
};

}  // namespace velkora::service::test
