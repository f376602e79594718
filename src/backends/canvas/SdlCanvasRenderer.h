#pragma once
// Draws the engine's draw list with an SDL_Renderer: the window's accelerated one or
// a software renderer onto a surface (headless screenshots), so both show the same
// picture. The 720 x 1280 canvas is scaled to fit the output and letterboxed.

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "backends/canvas/SpriteDecoder.h"
#include "engine/DrawList.h"

namespace velkora::platform {
class Log;
}

namespace velkora::backends {

class SpritePreloader;

class SdlCanvasRenderer final : public engine::Renderer {
 public:
  /// `assets` holds sprites/, fonts/ (see the asset build). Needs TTF_Init done.
  SdlCanvasRenderer(SDL_Renderer* renderer, std::filesystem::path assets, platform::Log& log);
  ~SdlCanvasRenderer() override;

  void Render(const engine::DrawList& list) override;
  /// Letterbox colour outside the canvas and clear colour behind it.
  void set_clear_color(SDL_Color c) { clear_ = c; }
  /// Sprites already being decoded in the background (the window's start-up).
  void set_preloader(SpritePreloader* p) { preloader_ = p; }
  size_t cached_texts() const { return texts_.size(); }
  /// The sprites drawn so far (made into textures), in no order.
  std::vector<std::string> sprite_names() const;

 private:
  struct Text {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    unsigned long long last_used = 0;
  };
  using TextKey = std::tuple<std::string, int, int, uint32_t>;

  struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    float px_per_unit = 0;  // texture pixels per canvas unit
  };

  const SpriteTexture& Sprite(const std::string& name);
  SpriteTexture MakeSprite(const std::string& name, SpriteDecoder::Decoded decoded);
  void DropSpritesIfScaleChanged();
  void Preload(const engine::DrawList& list);
  TTF_Font* FontFor(engine::Font font, int px);
  Text* TextTexture(const std::string& text, engine::Font font, int px, SDL_Color color);
  void DrawImage(const engine::DrawCommand& c);
  void DrawText(const engine::DrawCommand& c);
  SDL_FRect Map(float x, float y, float w, float h) const;

  SDL_Renderer* renderer_;
  SpritePreloader* preloader_ = nullptr;
  std::filesystem::path assets_;
  platform::Log& log_;
  SDL_Color clear_{32, 36, 40, 255};
  float scale_ = 1, off_x_ = 0, off_y_ = 0;
  unsigned long long frame_ = 0;
  // Sprite textures are made for the output's scale, and made again when it changes.
  float sprite_scale_ = 0;
  std::unordered_map<std::string, SpriteTexture> sprites_;
  std::unordered_set<std::string> missing_;
  struct OpenFont {
    TTF_Font* font = nullptr;
    int px = 0;  // the size it is set to now
  };
  std::map<int, OpenFont> fonts_;
  std::map<TextKey, Text> texts_;
};

}  // namespace velkora::backends
