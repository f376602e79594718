#pragma once
// Decodes a sprite PNG into pixels no larger than the window shows them: the asset build
// rasterises every sprite at its canvas size (sprites/1x/) and at twice it (sprites/),
// and the decoder takes the smallest file that is sharp enough, then scales it down to
// the window's scale. Safe to call from worker threads.

#include <SDL.h>

#include <filesystem>
#include <string>

namespace velkora::backends {

class SpriteDecoder {
 public:
  struct Decoded {
    SDL_Surface* surface = nullptr;  // 32-bit; the caller owns it
    float px_per_unit = 0;           // texture pixels per canvas unit
  };

  /// `sprites_dir` holds <name>.png at twice the canvas size and 1x/<name>.png at it;
  /// `scale` is output pixels per canvas unit. A null surface when neither file decodes.
  static Decoded Decode(const std::filesystem::path& sprites_dir, const std::string& name,
                        float scale);

  /// The largest scale the files are drawn at without being enlarged.
  static constexpr float kLargestFileScale = 2.0f;
};

}  // namespace velkora::backends
