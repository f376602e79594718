#pragma once

#include <string>

#include "engine/Component.h"

namespace velkora {

/// The plate of a found answer: shows the word and takes its width from it.
class ImgAnswer : public engine::Component {
 public:
  std::u16string answer;

  std::string_view TypeName() const override { return "ImgAnswer"; }
  void Start() override;

  /// Plate width for an answer of `length` characters (cells of 40, 2 apart).
  static int Width(size_t length) { return 42 * static_cast<int>(length) - 2; }
  static constexpr int kHeight = 45;
};

}  // namespace velkora
