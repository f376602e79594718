#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace velkora::engine {

enum class Font { Regular, Bold, Latin, LatinBold };
enum class Align { Left, Center, Right };

/// A UI text label. Text is UTF-8 and drawn as given: Persian text arrives already
/// shaped (presentation forms, visual order). Lines break at '\n'.
class Label : public Component {
 public:
  std::string_view TypeName() const override { return "Label"; }

  const std::string& text() const { return text_; }
  void set_text(std::string t) { text_ = std::move(t); }
  Font font() const { return font_; }
  void set_font(Font f) { font_ = f; }
  /// Glyph size in canvas units.
  float size() const { return size_; }
  void set_size(float s) { size_ = s; }
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  Align align() const { return align_; }
  void set_align(Align a) { align_ = a; }

 private:
  std::string text_;
  Font font_ = Font::Regular;
  float size_ = 32;
  Color color_{0, 0, 0, 1};
  Align align_ = Align::Center;
};

}  // namespace velkora::engine
