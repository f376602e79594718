#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Math.h"

namespace velkora::engine {

/// One thing to draw, in screen-style canvas coordinates: (0,0) top-left of the
/// 720 x 1280 canvas, y down. Backends scale the canvas to their surface.
struct DrawCommand {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  float x = 0, y = 0, w = 0, h = 0;  // the rectangle
  float rotation = 0;                // radians, clockwise on screen
  Color color{};
  std::optional<Rect> clip;  // screen-style rectangle
  // Image
  std::string sprite;      // empty: a plain colour rectangle
  float fill = 1.0f;       // share drawn from the left
  float border = 0;        // nine-slice border in canvas units (0: stretch)
  float sprite_width = 0;  // the sprite's own width in canvas units (0: unknown)
  // Text
  std::string text;
  Font font = Font::Regular;
  float font_size = 32;
  Align align = Align::Center;
  friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

struct DrawList {
  std::vector<DrawCommand> commands;
  friend bool operator==(const DrawList&, const DrawList&) = default;
};

/// A backend's drawing surface.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Render(const DrawList& list) = 0;
};

}  // namespace velkora::engine
