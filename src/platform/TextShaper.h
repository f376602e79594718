#pragma once

#include <string>
#include <string_view>

namespace velkora::platform {

/// Turns logical-order Persian text into what a left-to-right label can draw: joined
/// Arabic presentation forms (lam-alef as one ligature) in visual order, mirrored
/// brackets, Western and Persian digits kept in reading order. U+FEFF, U+200C and
/// U+200D are dropped after joining. Each line (split at line feeds) is shaped on its
/// own, right to left unless its first letter is Latin.
class TextShaper {
 public:
  std::string Shape(std::string_view logical_utf8) const;
  std::u16string Shape(std::u16string_view logical) const;
};

}  // namespace velkora::platform
