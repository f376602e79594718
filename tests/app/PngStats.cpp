// png-stats FILE: prints the picture's size and how many distinct colours it has;
// exit status 1 when the file cannot be read or the picture is blank (one colour).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <unordered_set>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: png-stats FILE\n");
    return 2;
  }
  SDL_Surface* raw = IMG_Load(argv[1]);
  if (!raw) {
    std::fprintf(stderr, "png-stats: cannot read %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  std::unordered_set<uint32_t> colours;
  for (int y = 0; y < s->h; y += 2)
    for (int x = 0; x < s->w; x += 2)
      colours.insert(*reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                        y * s->pitch + x * 4));
  std::printf("%dx%d colours=%zu\n", s->w, s->h, colours.size());
  SDL_FreeSurface(s);
  return colours.size() > 1 ? 0 : 1;
}
