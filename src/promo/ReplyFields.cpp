/*
 * Cuts a reply body at every semicolon, so n separators always give n + 1 fields.
 */
#include "promo/ReplyFields.h"

namespace velkora {

std::vector<std::string> ReplyFields::Split(std::string_view body) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    size_t semi = body.find(';', start);
    fields.emplace_back(body.substr(start, semi == std::string_view::npos ? std::string_view::npos
                                                                           : semi - start));
    // Leaving only after the append keeps the last field: "a;" gives "a" and "".
    if (semi == std::string_view::npos) break;
    start = semi + 1;
  }
  return fields;
}

}  // namespace velkora
