/*
 * Loads one sprite at about the resolution it will be shown at: it picks a file, brings it to a
 * 32-bit layout and shrinks it. The result carries its pixels per canvas unit, which nine-slice
 * drawing needs to find the border in the texture.
 */
#include "backends/canvas/SpriteDecoder.h"


#include <algorithm>
#include <cmath>

#include "backends/canvas/PngFile.h"

namespace velkora::backends {

SpriteDecoder::Decoded SpriteDecoder::Decode(const std::filesystem::path& dir,
                                             const std::string& name, float scale) {
  // The canvas-sized file is enough up to one pixel per unit; above that the big one.
  float file_scale = scale <= 1.0f ? 1.0f : kLargestFileScale;
  std::filesystem::path path = file_scale == 1.0f ? dir / "1x" / (name + ".png")
                                                  : dir / (name + ".png");
  SDL_Surface* s = PngFile::Read(path.string());
  // Without a 1x file the big one is used, and file_scale must follow, or the sizes below would be
  // wrong.
  if (!s && file_scale == 1.0f) {
    file_scale = kLargestFileScale;
    s = PngFile::Read((dir / (name + ".png")).string());
  }
  if (!s) return {};
  // Both 32-bit layouts upload as they are; anything else (a palette) is converted.
  Uint32 format = s->format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!converted) return {};
    s = converted;
  }
  float wanted = std::max(scale, 0.05f);
  if (wanted < file_scale) {
    // At scale 1.5 the big file is used: 200 pixels become 200 * 1.5 / 2 = 150, and ppu is 2 * 150
    // / 200 = 1.5.
    int w = std::max(1, static_cast<int>(std::lround(s->w * wanted / file_scale)));
    int h = std::max(1, static_cast<int>(std::lround(s->h * wanted / file_scale)));
    if (w < s->w || h < s->h) {
      SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
      if (small && SDL_SoftStretchLinear(s, nullptr, small, nullptr) == 0) {
        float ppu = file_scale * float(w) / float(s->w);
        SDL_FreeSurface(s);
        return {small, ppu};
      }
      // If shrinking fails, the full-sized picture is returned with its own scale.
      if (small) SDL_FreeSurface(small);
    }
  }
  return {s, file_scale};
}

}  // namespace velkora::backends
