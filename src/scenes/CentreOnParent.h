#pragma once

#include "engine/Component.h"

namespace velkora::scenes {

/// Keeps its object on the centre of its parent's rectangle, from the moment it is
/// created (a found-answer plate appears centred on its row on its very first frame).
class CentreOnParent : public engine::Component {
 public:
  std::string_view TypeName() const override { return "CentreOnParent"; }
  void Awake() override { Place(); }
  void Update() override { Place(); }

 private:
  void Place();
};

}  // namespace velkora::scenes
