// The yardstick for the game: a bare SDL2 program that opens the same window and
// presents one frame, or with `--loop` presents a cleared frame each vsync until killed.
#include <SDL.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  bool loop = argc > 1 && std::strcmp(argv[1], "--loop") == 0;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("Velkora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450,
                                   800, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) return 1;
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(r, 32, 36, 40, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  std::fputs("first frame presented\n", stdout);
  std::fflush(stdout);
  for (bool quit = false; loop && !quit;) {
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = true;
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
