#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace velkora::scenes {

/// Keeps its object on the centre of its parent's rectangle, from the moment it is
/// created (a found-answer plate appears centred on its row on its very first frame),
/// and, with `take_size`, as large as that rectangle (the plate's word label spans the
/// plate, whose width comes with its answer).
class CentreOnParent : public engine::Component {
 public:
  std::string_view TypeName() const override { return "CentreOnParent"; }
  void Awake() override { Place(); }
  void Update() override { Place(); }

  bool take_size = false;
  engine::Vec2 offset{};  ///< from the centre, for text that sits a little high

 private:
  void Place();
};

}  // namespace velkora::scenes
