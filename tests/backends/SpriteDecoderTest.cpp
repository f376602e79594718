// Sprites are decoded no larger than the window shows them, from the smallest file that
// is sharp enough, and say how many texture pixels a canvas unit has (nine-slice borders
// are cut by it).
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "backends/canvas/PngFile.h"

#include "backends/canvas/SpriteDecoder.h"

namespace velkora::backends {
namespace {

namespace fs = std::filesystem;

// A 40 x 20 unit sprite: 1x/box.png at 40 x 20 pixels, box.png at 80 x 40.
class SpriteDecoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("velkora-sprites-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "1x");
    Write(dir_ / "1x" / "box.png", 40, 20);
    Write(dir_ / "box.png", 80, 40);
    Write(dir_ / "big_only.png", 80, 40);
  }
  void TearDown() override { fs::remove_all(dir_); }
  static void Write(const fs::path& path, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
    ASSERT_TRUE(PngFile::Write(s, path.string()));
    SDL_FreeSurface(s);
  }
  fs::path dir_;
};

TEST_F(SpriteDecoderTest, TakesTheSmallestSharpFileAndShrinksItToTheScale) {
  struct Case {
    const char* name;
    float scale;
    int w, h;
    float px_per_unit;
  } cases[] = {
      {"box", 0.5f, 20, 10, 0.5f},  {"box", 1.0f, 40, 20, 1.0f},  {"box", 1.5f, 60, 30, 1.5f},
      {"box", 2.0f, 80, 40, 2.0f},  {"box", 3.0f, 80, 40, 2.0f},  // never enlarged
      {"big_only", 0.5f, 20, 10, 0.5f},                            // no small file: the big one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.scale));
    SpriteDecoder::Decoded d = SpriteDecoder::Decode(dir_, c.name, c.scale);
    ASSERT_NE(d.surface, nullptr);
    EXPECT_EQ(d.surface->w, c.w);
    EXPECT_EQ(d.surface->h, c.h);
    EXPECT_FLOAT_EQ(d.px_per_unit, c.px_per_unit);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(static_cast<Uint32*>(d.surface->pixels)[0], d.surface->format, &r, &g, &b, &a);
    EXPECT_EQ(r, 200);
    EXPECT_EQ(a, 255);
    SDL_FreeSurface(d.surface);
  }
}

TEST_F(SpriteDecoderTest, AMissingSpriteDecodesToNothing) {
  EXPECT_EQ(SpriteDecoder::Decode(dir_, "absent", 1.0f).surface, nullptr);
}

}  // namespace
}  // namespace velkora::backends
