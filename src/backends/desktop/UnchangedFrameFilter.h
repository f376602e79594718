#pragma once
// Passes a frame's draw list on only when it differs from the last one drawn: a screen
// that does not change is not rasterised again, which is most of an idle frame's cost.

#include "engine/DrawList.h"

namespace velkora::backends {

class UnchangedFrameFilter final : public engine::Renderer {
 public:
  explicit UnchangedFrameFilter(engine::Renderer& target) : target_(target) {}

  void Render(const engine::DrawList& list) override;
  /// The window lost its picture (exposed, resized): the next frame draws whatever it holds.
  void Invalidate() { valid_ = false; }
  /// Whether the last Render reached the target.
  bool drew() const { return drew_; }

 private:
  engine::Renderer& target_;
  engine::DrawList last_;
  bool valid_ = false;
  bool drew_ = false;
};

}  // namespace velkora::backends
