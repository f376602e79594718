#include "scenes/NightLook.h"

#include <string_view>

#include "engine/Engine.h"
#include "scenes/Palette.h"

namespace velkora::scenes {

namespace {

using engine::Color;
using engine::DrawCommand;

// Variant: drawn with its night sprite (dark already), so it is not tinted.
enum class Art { Keep, Variant, Background, Tray, Surface, Hue, Veil, Accent };

// Sprites drawn in the night look from night art of their own, which keeps their rims teal.
bool HasNightSprite(std::string_view s) {
  return s == "board" || s == "tile1" || s == "tile2" || s == "tile3" || s == "tile4" ||
         s == "tile5";
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}
bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

float Luminance(const Color& c) {
  return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;  // rough, enough to tell dark from light
}

Art ArtOf(const DrawCommand& c) {
  std::string_view s = c.sprite;
  if (s.empty()) return Luminance(c.color) > 0.5f ? Art::Surface : Art::Keep;
  if (HasNightSprite(s)) return Art::Variant;
  if (s == "panel_dim") return Art::Veil;
  // Turquoise and gold art under dark text stays as it is: dimmed, it would not carry it.
  if ((StartsWith(s, "tile") && EndsWith(s, "_sel")) || s == "plate_answer" ||
      s == "level_button" || s == "btn_wide" || s == "badge")
    return Art::Keep;
  if (StartsWith(s, "tile2_alt")) return Art::Hue;
  if (s == "background") return Art::Background;
  if (s == "settings_bar" || s == "bar_back" || s == "season_row")
    return Art::Tray;
  if (StartsWith(s, "tile") || s == "panel" || s == "plate_typed" || s == "row" ||
      s == "cell" || s == "season_button" ||
      s == "level_button_locked" || StartsWith(s, "help"))
    return Art::Surface;
  return Art::Accent;
}

Color Times(Color c, const Color& tint) {
  c.r *= tint.r, c.g *= tint.g, c.b *= tint.b;
  return c;
}

bool Contains(const DrawCommand& c, float x, float y) {
  return x >= c.x && x <= c.x + c.w && y >= c.y && y <= c.y + c.h;
}

// What a text at command `i` is drawn on: the topmost solid art under its centre.
Art ArtUnder(const engine::DrawList& list, size_t i) {
  const DrawCommand& t = list.commands[i];
  const float x = t.x + t.w / 2, y = t.y + t.h / 2;
  for (size_t k = i; k-- > 0;) {
    const DrawCommand& c = list.commands[k];
    if (c.kind != DrawCommand::Kind::Image || c.color.a < 0.5f || !Contains(c, x, y)) continue;
    if (StartsWith(c.sprite, "icon_") || c.sprite == "glow") continue;  // not a backing
    return ArtOf(c);
  }
  return Art::Background;  // the canvas is the background's
}

Color NightText(const Color& c) {
  Color out = c;
  if (c == palette::kBronzeDeep) {
    out = palette::night::kGold;
  } else if (c == palette::kTealDeep || c == palette::kTeal) {
    out = palette::night::kTitle;
  } else {
    out = palette::night::kText;
  }
  out.a = c.a;
  return out;
}

}  // namespace

void NightLook::Use(engine::Engine& engine, bool night) {
  engine.set_look(night ? engine::Engine::LookPass(&NightLook::Apply) : nullptr);
}

void NightLook::Apply(engine::DrawList& list) {
  // Texts first: they look at the art under them before it is tinted.
  for (size_t i = 0; i < list.commands.size(); ++i) {
    DrawCommand& c = list.commands[i];
    if (c.kind != DrawCommand::Kind::Text) continue;
    const Art under = ArtUnder(list, i);
    if (Luminance(c.color) < 0.45f && under != Art::Keep && under != Art::Accent) {
      c.color = NightText(c.color);
    } else if (c.color.r == palette::kCream.r && c.color.g == palette::kCream.g &&
               c.color.b == palette::kCream.b) {
      c.color = Color{palette::night::kCream.r, palette::night::kCream.g,
                      palette::night::kCream.b, c.color.a};
    }
  }
  for (DrawCommand& c : list.commands) {
    if (c.kind != DrawCommand::Kind::Image) continue;
    switch (ArtOf(c)) {
      case Art::Keep: break;
      case Art::Variant:
        c.sprite += "_night";
        break;
      case Art::Background: c.color = Times(c.color, palette::night::kBackgroundTint); break;
      case Art::Tray: c.color = Times(c.color, palette::night::kTrayTint); break;
      case Art::Surface: c.color = Times(c.color, palette::night::kSurfaceTint); break;
      case Art::Hue: c.color = Times(c.color, palette::night::kHueTint); break;
      case Art::Veil: c.color = Times(c.color, palette::night::kVeilTint); break;
      case Art::Accent: c.color = Times(c.color, palette::night::kAccentTint); break;
    }
  }
}

}  // namespace velkora::scenes
