#pragma once

#include "engine/Component.h"

namespace velkora::engine {

/// A vertical scrollbar's value: 1 at the top of the content, 0 at the bottom.
class Scrollbar : public Component {
 public:
  std::string_view TypeName() const override { return "Scrollbar"; }
  float value() const { return value_; }
  void set_value(float v) { value_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

 private:
  float value_ = 1.0f;
};

}  // namespace velkora::engine
