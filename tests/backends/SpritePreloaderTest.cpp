// The sprites decoded while the window opens: every one, or only those the first screen
// drew last time (the rest are decoded when first drawn).
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "backends/canvas/PngFile.h"

#include "backends/canvas/SpritePreloader.h"

namespace velkora::backends {
namespace {

namespace fs = std::filesystem;

TEST(SpritePreloader, DecodesEverySpriteOrOnlyTheNamedOnes) {
  const fs::path dir = fs::temp_directory_path() / ("velkora-preload-" + std::to_string(::getpid()));
  fs::create_directories(dir / "1x");
  for (const char* name : {"a", "b", "c"}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_TRUE(PngFile::Write(s, (dir / "1x" / (std::string(name) + ".png")).string()));
    ASSERT_TRUE(PngFile::Write(s, (dir / (std::string(name) + ".png")).string()));
    SDL_FreeSurface(s);
  }
  struct Case {
    std::vector<std::string> only;
    std::vector<bool> decoded;  // a, b, c
  } cases[] = {{{}, {true, true, true}}, {{"c", "a", "missing"}, {true, false, true}}};
  for (const Case& c : cases) {
    SpritePreloader preloader(dir, 1.0f, c.only);
    const char* names[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
      SpriteDecoder::Decoded d = preloader.Take(names[i]);
      EXPECT_EQ(d.surface != nullptr, c.decoded[i]) << names[i];
      if (d.surface) SDL_FreeSurface(d.surface);
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace velkora::backends
