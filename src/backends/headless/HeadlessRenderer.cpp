/*
 * Draws into a memory surface with a software renderer and reads the result back as pixels or a
 * PNG. The constructor builds surface, renderer and canvas in turn, each resting on the one
 * before. If a step fails, the canvas stays null and Render does nothing, while the readers check
 * the surface for themselves.
 */
#include "backends/headless/HeadlessRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "backends/canvas/PngFile.h"
#include "backends/canvas/SdlCanvasRenderer.h"
#include "platform/Log.h"

namespace velkora::backends {

struct HeadlessRenderer::Impl {
  platform::Log& log;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlCanvasRenderer> canvas;
  explicit Impl(platform::Log& l) : log(l) {}
};

HeadlessRenderer::HeadlessRenderer(std::filesystem::path assets, platform::Log& log, int width,
                                   int height)
    : impl_(std::make_unique<Impl>(log)) {
  // Fonts need no display; TTF keeps its own init count.
  TTF_Init();
  impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (impl_->surface) impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
  if (!impl_->renderer) {
    log.Write(std::string("headless renderer unavailable: ") + SDL_GetError());
    return;
  }
  impl_->canvas = std::make_unique<SdlCanvasRenderer>(impl_->renderer, std::move(assets), log);
}

HeadlessRenderer::~HeadlessRenderer() {
  // Teardown runs backwards: the canvas was built on the renderer and the renderer draws into the
  // surface, so each goes before what it uses.
  impl_->canvas.reset();
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->surface) SDL_FreeSurface(impl_->surface);
  TTF_Quit();
}

void HeadlessRenderer::Render(const engine::DrawList& list) {
  if (!impl_->canvas) return;
  impl_->canvas->Render(list);
  SDL_RenderPresent(impl_->renderer);
}

bool HeadlessRenderer::SavePng(const std::string& path) {
  if (!impl_->surface) return false;
  std::string error;
  if (!PngFile::Write(impl_->surface, path, &error)) {
    impl_->log.Write("cannot write screenshot " + path + ": " + error);
    return false;
  }
  return true;
}

uint32_t HeadlessRenderer::Pixel(int x, int y) const {
  SDL_Surface* s = impl_->surface;
  // A point outside the picture gives 0, the same value as a fully transparent black pixel.
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  // Rows are pitch bytes apart, which can be more than w * 4. RGBA32 stores the bytes as R, G, B,
  // A on either endianness, so opaque red comes back as 0xFF0000FF.
  const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

int HeadlessRenderer::width() const {
  return impl_->surface ? impl_->surface->w : 0;
}
int HeadlessRenderer::height() const {
  return impl_->surface ? impl_->surface->h : 0;
}

}  // namespace velkora::backends
