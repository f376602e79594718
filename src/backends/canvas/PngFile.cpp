/*
 * Converts between PNG files and SDL surfaces, with 8-bit RGBA as the one layout on both sides.
 * Each call is independent and keeps no state.
 */
#include "backends/canvas/PngFile.h"

#include <png.h>

#include <cstring>

namespace velkora::backends {

SDL_Surface* PngFile::Read(const std::string& path, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  // libpng checks the version, and needs the rest of the struct zeroed.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    if (error) *error = image.message;
    png_image_free(&image);
    return nullptr;
  }
  // Set between begin and finish: begin fills in the file's own format, and finish converts to the
  // one found here.
  image.format = PNG_FORMAT_RGBA;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                  static_cast<int>(image.height), 32,
                                                  SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    if (error) *error = SDL_GetError();
    png_image_free(&image);
    return nullptr;
  }
  // The stride counts components; at one byte each, SDL's pitch in bytes fits. Finish also
  // releases libpng's state, so success needs no png_image_free.
  if (!png_image_finish_read(&image, nullptr, s->pixels, s->pitch, nullptr)) {
    if (error) *error = image.message;
    png_image_free(&image);
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

bool PngFile::Write(SDL_Surface* surface, const std::string& path, std::string* error) {
  SDL_Surface* rgba = surface;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
      if (error) *error = SDL_GetError();
      return false;
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(rgba->w);
  image.height = static_cast<png_uint_32>(rgba->h);
  image.format = PNG_FORMAT_RGBA;
  bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgba->pixels, rgba->pitch, nullptr);
  if (!ok && error) *error = image.message;
  // Only the converted copy is freed; the caller keeps its surface.
  if (rgba != surface) SDL_FreeSurface(rgba);
  return ok;
}

}  // namespace velkora::backends
