#pragma once

#include <functional>

#include "engine/Component.h"

namespace velkora::engine {

/// A tappable area over the object's rectangle. A tap reaches the topmost active,
/// interactable button under the pointer; inactive and non-interactable ones are skipped.
class Button : public Component {
 public:
  std::string_view TypeName() const override { return "Button"; }

  bool interactable() const { return interactable_; }
  void set_interactable(bool i) { interactable_ = i; }
  void set_on_click(std::function<void()> f) { on_click_ = std::move(f); }
  /// Runs the click handler, as a tap would.
  void Click() {
    if (on_click_) on_click_();
  }
  /// Press feedback: the frame counter until which the button draws pressed.
  unsigned long long pressed_until = 0;

 private:
  bool interactable_ = true;
  std::function<void()> on_click_;
};

}  // namespace velkora::engine
