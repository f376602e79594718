#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace velkora::engine {

/// A UI image: a sprite (or a plain colour when it has none) stretched over the
/// object's rectangle, tinted by `color`, optionally filled left to right.
class Image : public Component {
 public:
  std::string_view TypeName() const override { return "Image"; }

  const std::string& sprite() const { return sprite_; }
  void set_sprite(std::string s) { sprite_ = std::move(s); }
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  /// 0..1 share drawn from the left when `filled`; values outside show empty or full.
  float fill_amount() const { return fill_amount_; }
  void set_fill_amount(float f) { fill_amount_ = f; }
  bool filled() const { return filled_; }
  void set_filled(bool f) { filled_ = f; }
  /// Taps on a blocking image stop here instead of reaching buttons underneath.
  bool blocks_taps() const { return blocks_taps_; }
  void set_blocks_taps(bool b) { blocks_taps_ = b; }

 private:
  std::string sprite_;
  Color color_{};
  float fill_amount_ = 1.0f;
  bool filled_ = false;
  bool blocks_taps_ = false;
};

}  // namespace velkora::engine
