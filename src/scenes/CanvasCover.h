#pragma once

#include "engine/Component.h"

namespace velkora::scenes {

/// Keeps its object at canvas size whatever its parent's scale, so a dialog's veil
/// stays over the whole screen while the panel on it grows in and shrinks away. It
/// follows the parent's scale of the frame before, so it errs on the large side while
/// a panel opens and by a few units while it fades out.
class CanvasCover : public engine::Component {
 public:
  std::string_view TypeName() const override { return "CanvasCover"; }
  void Awake() override { Cover(); }
  void Update() override { Cover(); }

 private:
  void Cover();
};

}  // namespace velkora::scenes
