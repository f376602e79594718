#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velkora {

/// The banner endpoints' reply grammar: one line of fields separated by ";". Empty
/// fields count and nothing is trimmed ("2;x;true\n" has the field "true\n").
class ReplyFields {
 public:
  static std::vector<std::string> Split(std::string_view body);
};

}  // namespace velkora
