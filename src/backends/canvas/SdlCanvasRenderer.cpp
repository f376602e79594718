/*
 * Turns a draw list into SDL calls, keeping sprite textures, rendered text lines and open fonts
 * between frames. Render first works out the scale and offsets that Map and the drawing methods
 * rely on, then discards sprites made for another scale, decodes the missing ones in parallel and
 * draws the commands in list order. Textures are made and used on the thread that calls Render;
 * only PNG decoding runs elsewhere. A missing sprite or font is logged once and does not stop the
 * frame.
 */
#include "backends/canvas/SdlCanvasRenderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "backends/canvas/SpritePreloader.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace velkora::backends {

using engine::DrawCommand;

SdlCanvasRenderer::SdlCanvasRenderer(SDL_Renderer* renderer, std::filesystem::path assets,
                                     platform::Log& log)
    : renderer_(renderer), assets_(std::move(assets)), log_(log) {
  // Plain fills in DrawImage take their alpha from the colour, which counts only with blending on.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The textures belong to renderer_, so the SDL_Renderer must still exist here, and SDL_ttf must
// not have been shut down yet.
SdlCanvasRenderer::~SdlCanvasRenderer() {
  for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
  for (auto& [k, t] : sprites_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [k, f] : fonts_)
    if (f.font) TTF_CloseFont(f.font);
}

// Canvas units to output pixels: with scale 1.5 and off_x_ 180, x = 100 lands on pixel 330. Valid
// for the current frame only, since Render sets the scale and offsets anew.
SDL_FRect SdlCanvasRenderer::Map(float x, float y, float w, float h) const {
  return {off_x_ + x * scale_, off_y_ + y * scale_, w * scale_, h * scale_};
}

// Takes over d.surface and frees it whether or not the texture could be made. A null texture is a
// valid result that DrawImage shows as a placeholder. missing_ outlives the sprite cache, so
// remaking the sprites after a resize does not log the same name again.
SdlCanvasRenderer::SpriteTexture SdlCanvasRenderer::MakeSprite(const std::string& name,
                                                                SpriteDecoder::Decoded d) {
  SpriteTexture t;
  if (d.surface) {
    t.texture = SDL_CreateTextureFromSurface(renderer_, d.surface);
    SDL_FreeSurface(d.surface);
  }
  if (t.texture) {
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    t.px_per_unit = d.px_per_unit;
  } else if (missing_.insert(name).second) {
    log_.Write("missing sprite \"" + name + "\" (" + (assets_ / "sprites" / (name + ".png")).string() +
               "); drawing a placeholder");
  }
  return t;
}

// Looks in the cache, then in the preloader, then decodes on this thread. Failures are cached as
// well, so a missing file is not read again every frame. The reference holds until the sprites are
// next dropped.
const SdlCanvasRenderer::SpriteTexture& SdlCanvasRenderer::Sprite(const std::string& name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second;
  SpriteDecoder::Decoded d;
  // Surfaces prepared for another scale would be too small or too large, so the preloader is used
  // only on an exact match.
  if (preloader_ && preloader_->scale() == scale_) d = preloader_->Take(name);
  // Take gives null for an unknown, failed or already taken sprite; all three end in a decode
  // here.
  if (!d.surface) d = SpriteDecoder::Decode(assets_ / "sprites", name, scale_);
  return sprites_[name] = MakeSprite(name, d);
}

std::vector<std::string> SdlCanvasRenderer::sprite_names() const {
  std::vector<std::string> names;
  for (const auto& [name, t] : sprites_)
    if (t.texture) names.push_back(name);
  return names;
}

// A texture larger than it is shown only costs memory; one smaller would blur. So a
// new scale (a resize, full screen) makes the sprites again as they are next drawn.
void SdlCanvasRenderer::DropSpritesIfScaleChanged() {
  // sprite_scale_ starts at 0, so the first frame passes this check with an empty cache and just
  // records its scale.
  if (scale_ == sprite_scale_) return;
  for (auto& [name, t] : sprites_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  sprites_.clear();
  sprite_scale_ = scale_;
}

// One open face per font file, resized as texts need: opening a face for every size
// costs more than drawing the text.
TTF_Font* SdlCanvasRenderer::FontFor(engine::Font font, int px) {
  auto it = fonts_.find(static_cast<int>(font));
  if (it != fonts_.end()) {
    TTF_Font* f = it->second.font;
    // px changes only when the resize succeeded, so after a failure the next call tries again.
    if (f && it->second.px != px && TTF_SetFontSize(f, px) == 0) it->second.px = px;
    return f;
  }
  const char* file = "NotoSansArabic-Regular.ttf";
  switch (font) {
    case engine::Font::Regular:
      file = "NotoSansArabic-Regular.ttf";
      break;
    case engine::Font::Bold:
      file = "NotoSansArabic-Bold.ttf";
      break;
    case engine::Font::Latin:
      file = "DejaVuSans.ttf";
      break;
    case engine::Font::LatinBold:
      file = "DejaVuSans-Bold.ttf";
      break;
  }
  auto path = assets_ / "fonts" / file;
  TTF_Font* f = TTF_OpenFont(path.string().c_str(), px);
  if (!f) {
    std::string label = "font " + path.string();
    if (missing_.insert(label).second) log_.Write("missing " + label + ": text is not drawn");
  }
  // A null font is stored too, which keeps later calls from trying to open the file again.
  fonts_[static_cast<int>(font)] = {f, px};
  return f;
}

// The Persian font lacks Latin letters and some punctuation; such runs fall back to
// the Latin font so no tofu shows. The text is already in visual order.
SdlCanvasRenderer::Text* SdlCanvasRenderer::TextTexture(const std::string& text, engine::Font font,
                                                        int px, SDL_Color color) {
  // Packs the colour into one number for the key: {255, 128, 0, 255} becomes 0xFF8000FF.
  uint32_t rgba =
      (uint32_t(color.r) << 24) | (uint32_t(color.g) << 16) | (uint32_t(color.b) << 8) | color.a;
  TextKey key{text, static_cast<int>(font), px, rgba};
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    // Marks the entry as in use, which keeps Render's clean-up from dropping it.
    it->second.last_used = frame_;
    return &it->second;
  }
  TTF_Font* primary = FontFor(font, px);
  bool bold = font == engine::Font::Bold || font == engine::Font::LatinBold;
  // Both faces are set to px here, because an open face keeps whatever size the last text gave it.
  TTF_Font* fallback = FontFor(bold ? engine::Font::LatinBold : engine::Font::Latin, px);
  if (!primary) primary = fallback;
  if (!primary) return nullptr;

  std::u16string u = text::ToUtf16(text);
  std::vector<std::pair<TTF_Font*, std::u16string>> runs;
  for (char16_t ch : u) {
    // Changes font only when the primary lacks the glyph and the fallback has it; a character
    // missing from both stays with the primary. Neighbours with the same font share a run, so they
    // are rendered in one call.
    TTF_Font* f = primary;
    if (fallback && primary != fallback && !TTF_GlyphIsProvided(primary, ch) &&
        TTF_GlyphIsProvided(fallback, ch))
      f = fallback;
    if (runs.empty() || runs.back().first != f) runs.push_back({f, {}});
    runs.back().second.push_back(ch);
  }
  std::vector<SDL_Surface*> parts;
  int w = 0, h = 0;
  for (auto& [f, s] : runs) {
    SDL_Surface* surf = TTF_RenderUTF8_Blended(f, text::ToUtf8(s).c_str(), color);
    if (!surf) continue;
    w += surf->w;
    h = std::max(h, surf->h);
    parts.push_back(surf);
  }
  if (parts.empty()) return nullptr;
  SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  int x = 0;
  for (SDL_Surface* s : parts) {
    // Copies the pixels with their alpha as they are; blending onto the transparent target would
    // alter the soft edges of the glyphs.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_Rect dst{x, (h - s->h) / 2, s->w, s->h};
    SDL_BlitSurface(s, nullptr, all, &dst);
    x += s->w;
    SDL_FreeSurface(s);
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, all);
  SDL_FreeSurface(all);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  // std::map does not move its entries on insertion, so the pointers DrawText collects for earlier
  // lines stay valid while later ones are added.
  Text& t = texts_[key];
  t = {tex, w, h, frame_};
  return &t;
}

// Clamps each channel and rounds to nearest: 0.5 gives 128, and 1.2 gives 255.
static SDL_Color ToSdl(const engine::Color& c) {
  auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Draws a plain rectangle, a placeholder, a whole sprite or a nine-slice panel. fill is the share
// of the width shown from the left, as in a progress bar; the picture is cut there, not squeezed.
void SdlCanvasRenderer::DrawImage(const DrawCommand& c) {
  SDL_Color col = ToSdl(c.color);
  float fill = std::clamp(c.fill, 0.0f, 1.0f);
  if (fill <= 0 || c.w <= 0 || c.h <= 0) return;
  SDL_FRect dst = Map(c.x, c.y, c.w * fill, c.h);
  if (c.sprite.empty()) {
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
  const SpriteTexture& sprite = Sprite(c.sprite);
  SDL_Texture* tex = sprite.texture;
  if (!tex) {
    // A visible placeholder: a magenta frame with a cross.
    SDL_SetRenderDrawColor(renderer_, 255, 0, 200, 200);
    SDL_RenderDrawRectF(renderer_, &dst);
    SDL_RenderDrawLineF(renderer_, dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
    SDL_RenderDrawLineF(renderer_, dst.x + dst.w, dst.y, dst.x, dst.y + dst.h);
    return;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  // The tint and alpha stay on the texture, which other commands share, so they must be set before
  // every draw.
  SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
  SDL_SetTextureAlphaMod(tex, col.a);
  double angle = c.rotation * 180.0 / M_PI;
  // The nine pieces are drawn without rotation, so a rotated sprite is drawn whole even when it
  // has a border.
  if (c.border <= 0 || c.rotation != 0) {
    // The source is cut by the same share as dst: at fill 0.25 a texture 200 wide gives its first
    // 50 pixels.
    SDL_Rect src{0, 0, std::max(1, static_cast<int>(tw * fill)), th};
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, nullptr, SDL_FLIP_NONE);
    return;
  }
  // Nine-slice: the border in texture pixels follows the texture's own scale.
  float sb = c.border * sprite.px_per_unit;
  // At most half the texture, so that opposite corners cannot overlap; db gets the same cap
  // against the drawn size.
  sb = std::min({sb, tw / 2.0f, th / 2.0f});
  float db = std::min({c.border, c.w / 2, c.h / 2});
  float sx[4] = {0, sb, tw - sb, static_cast<float>(tw)};
  float sy[4] = {0, sb, th - sb, static_cast<float>(th)};
  float full_w = c.w;
  float dx[4] = {c.x, c.x + db, c.x + full_w - db, c.x + full_w};
  float dy[4] = {c.y, c.y + db, c.y + c.h - db, c.y + c.h};
  float limit = c.x + full_w * fill;
  // With x = 0, width 300, border 20 and fill 0.5, limit is 150: the left column is drawn whole,
  // the middle one (20 to 280) stops at 150 with a share of 130/260 = 0.5, and the right one is
  // skipped.
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      float x0 = dx[i], x1 = std::min(dx[i + 1], limit);
      // Also skips columns of no width, which would make the division below one by zero.
      if (x1 <= x0) continue;
      float share = (x1 - x0) / (dx[i + 1] - dx[i]);
      SDL_Rect src{static_cast<int>(sx[i]), static_cast<int>(sy[j]),
                   std::max(1, static_cast<int>((sx[i + 1] - sx[i]) * share)),
                   std::max(1, static_cast<int>(sy[j + 1] - sy[j]))};
      // Pieces meet on whole output pixels, so none overlaps its neighbour: overlaps
      // show as seams while a panel is partly transparent.
      SDL_FRect a = Map(x0, dy[j], 0, 0), b = Map(x1, dy[j + 1], 0, 0);
      SDL_Rect d{static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)), 0, 0};
      d.w = static_cast<int>(std::lround(b.x)) - d.x;
      d.h = static_cast<int>(std::lround(b.y)) - d.y;
      if (d.w <= 0 || d.h <= 0) continue;
      SDL_RenderCopy(renderer_, tex, &src, &d);
    }
}

// Draws each line as its own texture, stacked and centred vertically in the box. The size is asked
// for in output pixels, so text stays sharp at each scale.
void SdlCanvasRenderer::DrawText(const DrawCommand& c) {
  int px = std::max(4, static_cast<int>(std::lround(c.font_size * scale_)));
  SDL_Color col = ToSdl(c.color);
  Uint8 alpha = col.a;
  // The text is rendered opaque and faded through the texture's alpha, so a label that fades in or
  // out uses one cached texture instead of one per alpha value.
  col.a = 255;
  std::vector<std::string> lines = text::Split(c.text, '\n');
  std::vector<Text*> rendered;
  float total_h = 0;
  for (auto& line : lines) {
    // An empty line, or one that cannot be rendered, has no texture but still takes 1.3 times the
    // font size: 26 units at size 20.
    Text* t = line.empty() ? nullptr : TextTexture(line, c.font, px, col);
    rendered.push_back(t);
    total_h += t ? t->h / scale_ : c.font_size * 1.3f;
  }
  float y = c.y + (c.h - total_h) / 2;
  SDL_FPoint centre{0, 0};
  for (Text* t : rendered) {
    if (!t) {
      y += c.font_size * 1.3f;
      continue;
    }
    // Texture sizes are output pixels; they go back to canvas units because Map multiplies by the
    // scale again.
    float w = t->w / scale_, h = t->h / scale_;
    float x = c.x + (c.w - w) / 2;
    if (c.align == engine::Align::Left) x = c.x;
    if (c.align == engine::Align::Right) x = c.x + c.w - w;
    SDL_FRect dst = Map(x, y, w, h);
    SDL_SetTextureAlphaMod(t->texture, alpha);
    if (c.rotation != 0) {
      // Rotate about the label's centre, as the tile it sits on turns.
      SDL_FRect box = Map(c.x, c.y, c.w, c.h);
      // SDL measures the centre from the corner of dst: a box centre at 150 and a line starting at
      // 120 give 30. All lines thus turn about one point and keep their arrangement.
      centre = {box.x + box.w / 2 - dst.x, box.y + box.h / 2 - dst.y};
      SDL_RenderCopyExF(renderer_, t->texture, nullptr, &dst, c.rotation * 180.0 / M_PI, &centre,
                        SDL_FLIP_NONE);
    } else {
      SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
    }
    y += h;
  }
}

// The first frame of a scene needs dozens of sprites; decoding the PNGs is most of
// the start-up time, so it runs on several threads (textures are made on this one).
void SdlCanvasRenderer::Preload(const engine::DrawList& list) {
  if (preloader_ && preloader_->scale() == scale_) return;  // already decoding everything
  std::vector<std::string> wanted;
  // Each missing sprite is listed once, so no two threads decode the same file.
  for (const DrawCommand& c : list.commands)
    if (c.kind == DrawCommand::Kind::Image && !c.sprite.empty() && !sprites_.count(c.sprite) &&
        std::find(wanted.begin(), wanted.end(), c.sprite) == wanted.end())
      wanted.push_back(c.sprite);
  // A single sprite gains nothing from threads; Sprite decodes it when it is drawn.
  if (wanted.size() < 2) return;
  std::vector<SpriteDecoder::Decoded> decoded(wanted.size());
  std::atomic<size_t> next{0};
  const float scale = scale_;
  auto work = [&] {
    // The atomic counter gives each index to one thread, which writes only that element of
    // decoded, so no lock is needed.
    for (size_t i; (i = next++) < wanted.size();)
      decoded[i] = SpriteDecoder::Decode(assets_ / "sprites", wanted[i], scale);
  };
  // hardware_concurrency may return 0. This thread works too, so n = 4 starts three others.
  unsigned n = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()), 8);
  n = std::min<unsigned>(n, static_cast<unsigned>(wanted.size()));
  std::vector<std::thread> threads;
  for (unsigned t = 1; t < n; ++t) threads.emplace_back(work);
  work();
  for (auto& t : threads) t.join();
  for (size_t i = 0; i < wanted.size(); ++i) sprites_[wanted[i]] = MakeSprite(wanted[i], decoded[i]);
}

// Sets the frame's scale and offsets before anything else, because dropping, preloading and
// drawing all depend on them.
void SdlCanvasRenderer::Render(const engine::DrawList& list) {
  ++frame_;
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  // The smaller ratio keeps the whole canvas visible: an output of 1440 x 1920 gives min(2, 1.5) =
  // 1.5, a canvas 1080 wide and off_x_ = 180.
  scale_ = std::min(ow / engine::kCanvasWidth, oh / engine::kCanvasHeight);
  off_x_ = (ow - engine::kCanvasWidth * scale_) / 2;
  off_y_ = (oh - engine::kCanvasHeight * scale_) / 2;
  DropSpritesIfScaleChanged();
  Preload(list);

  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, 255);
  SDL_RenderClear(renderer_);
  // The clip for commands without their own, so that nothing is drawn onto the letterbox bars.
  SDL_Rect canvas{static_cast<int>(off_x_), static_cast<int>(off_y_),
                  static_cast<int>(engine::kCanvasWidth * scale_ + 0.5f),
                  static_cast<int>(engine::kCanvasHeight * scale_ + 0.5f)};
  for (const DrawCommand& c : list.commands) {
    if (c.clip) {
      SDL_FRect f = Map(c.clip->x, c.clip->y, c.clip->w, c.clip->h);
      SDL_Rect r{static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w + 0.5f),
                 static_cast<int>(f.h + 0.5f)};
      SDL_RenderSetClipRect(renderer_, &r);
    } else {
      SDL_RenderSetClipRect(renderer_, &canvas);
    }
    if (c.kind == DrawCommand::Kind::Image)
      DrawImage(c);
    else
      DrawText(c);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);

  // Texts unused for a few seconds are dropped, so changing labels do not pile up.
  if (frame_ % 120 == 0) {
    // A text last drawn in frame 100 survives the check at 240 (140 frames unused) and goes at 360
    // (260). This must come after drawing, as DrawText holds pointers into texts_.
    for (auto it = texts_.begin(); it != texts_.end();) {
      if (frame_ - it->second.last_used > 240) {
        SDL_DestroyTexture(it->second.texture);
        it = texts_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

}  // namespace velkora::backends
