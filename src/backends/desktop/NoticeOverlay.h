#pragma once
// A short notice of the desktop itself (what a phone would say in its own words, such as
// "copied" after a share), drawn over the game's picture for a few seconds.

#include <string>

#include "engine/DrawList.h"

namespace velkora::backends {

class NoticeOverlay final : public engine::Renderer {
 public:
  explicit NoticeOverlay(engine::Renderer& inner) : inner_(inner) {}

  /// `shaped`: the text in visual order; shown from now (`now` in seconds of any steady
  /// clock) for `seconds`.
  void Show(std::string shaped, double now, double seconds);
  /// Seconds from `now` until the notice goes, or a negative number when none is shown.
  double Remaining(double now) const;
  /// The time the next frame is drawn at; a notice past its end is dropped.
  void SetTime(double now);

  void Render(const engine::DrawList& list) override;

 private:
  engine::Renderer& inner_;
  std::string text_;
  double until_ = -1;
};

}  // namespace velkora::backends
