#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace velkora {

class GameManager;

/// Looks up the bonus words of the level being played.
class GetAnswerPlass : public engine::Component {
 public:
  GameManager* _manager = nullptr;
  /// One entry per level index: each word followed by ","; empty for no bonus words.
  std::vector<std::u16string> Answer_Plass;

  std::string_view TypeName() const override { return "GetAnswerPlass"; }
  void Awake() override;
};

}  // namespace velkora
