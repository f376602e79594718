#pragma once
// PNG files through libpng's simplified API: the game reads its sprites and writes its
// screenshots with nothing more, so SDL2_image (and the dozen image libraries it brings
// along) need not load at start-up.

#include <SDL.h>

#include <string>

namespace velkora::backends {

class PngFile {
 public:
  /// The picture as 8-bit RGBA (SDL_PIXELFORMAT_RGBA32, straight alpha), or nullptr
  /// with the reason in `error`. The caller owns the surface.
  static SDL_Surface* Read(const std::string& path, std::string* error = nullptr);
  /// Writes a 32-bit surface as RGBA; false with the reason in `error`.
  static bool Write(SDL_Surface* surface, const std::string& path, std::string* error = nullptr);
};

}  // namespace velkora::backends
