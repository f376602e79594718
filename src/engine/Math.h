#pragma once
// Small value types of the engine's space: canvas units, origin at the canvas centre, y up.

#include <cmath>

namespace velkora::engine {

/// Canvas units per world unit: a flight of 0.2 world units moves 20 canvas units.
inline constexpr float kWorldUnit = 100.0f;
inline constexpr float kCanvasWidth = 720.0f;
inline constexpr float kCanvasHeight = 1280.0f;

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
  float Length() const { return std::sqrt(x * x + y * y); }
};

inline float Distance(Vec2 a, Vec2 b) {
  return (a - b).Length();
}

/// Moves `from` straight toward `to` by at most `max_step`.
inline Vec2 MoveTowards(Vec2 from, Vec2 to, float max_step) {
  Vec2 d = to - from;
  float len = d.Length();
  if (len <= max_step || len == 0.0f) return to;
  return from + d * (max_step / len);
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static Color Hex(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
            alpha};
  }
  friend bool operator==(const Color&, const Color&) = default;
};

/// Axis-aligned rectangle in canvas units (x, y of the bottom-left corner).
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace velkora::engine
