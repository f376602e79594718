#pragma once

#include "engine/Component.h"

namespace velkora::engine {

class Scrollbar;

/// A vertical scroll view: its object's rectangle is the viewport (children are clipped
/// to it), `content` is moved by drags and the mouse wheel, and `scrollbar` follows.
/// The content's pivot is its top edge; at value 1 its top meets the viewport's top.
class ScrollView : public Component {
 public:
  std::string_view TypeName() const override { return "ScrollView"; }

  GameObject* content = nullptr;
  Scrollbar* scrollbar = nullptr;

  /// Scrolls by `dy` canvas units (positive moves the content up, showing what is below).
  void ScrollBy(float dy);
  /// Puts the content where the scrollbar's value says.
  void Update() override;

 private:
  float Range() const;
};

}  // namespace velkora::engine
