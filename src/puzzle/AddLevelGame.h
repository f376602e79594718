#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace velkora {

/// Authoring check: logs every answer of a block text longer than ten characters.
class AddLevelGame : public engine::Component {
 public:
  static constexpr size_t kLongAnswer = 10;

  std::u16string word;  ///< the block text to check
  std::vector<std::u16string> issues;

  std::string_view TypeName() const override { return "AddLevelGame"; }
  void Awake() override;
};

}  // namespace velkora
