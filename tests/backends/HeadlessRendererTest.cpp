// The headless picture: what the window would show, drawn in software.
#include <gtest/gtest.h>

#include "backends/headless/HeadlessRenderer.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "backends/headless/RecordingLog.h"
#include "platform/TextShaper.h"
#include "support/TestServices.h"

namespace velkora::backends {
namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;

// Fields not set here, such as the fill and the kind, keep DrawCommand's defaults; a test that
// needs another value changes the returned command.
DrawCommand Box(float x, float y, float w, float h, Color c, std::string sprite = "") {
  DrawCommand d;
  d.x = x, d.y = y, d.w = w, d.h = h;
  d.color = c;
  d.sprite = std::move(sprite);
  return d;
}

// Packs a colour as red, green, blue, alpha from the highest byte down, the layout the tests
// compare with Pixel. Adding 0.5 rounds to nearest, so 0.5 gives 128 and not 127. Components must
// lie in 0 to 1: a larger one would spill into the byte above it.
uint32_t Rgba(Color c) {
  auto b = [](float v) { return static_cast<uint32_t>(v * 255 + 0.5f); };
  return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(c.a);
}

class HeadlessRendererTest : public ::testing::Test {
 protected:
  // Declared before the renderer, which is constructed with it; members are destroyed in reverse
  // order, so the log also outlives the renderer.
  platform::RecordingLog log;
  HeadlessRenderer renderer{VELKORA_ASSET_DIR, log};
};

TEST_F(HeadlessRendererTest, DrawsColoursSpritesAndFillsWhereTheyBelong) {
  DrawList list;
  list.commands.push_back(Box(0, 0, 720, 1280, Color{1, 1, 1, 1}));
  list.commands.push_back(Box(100, 100, 200, 100, Color{1, 0, 0, 1}));
  DrawCommand half = Box(100, 300, 200, 100, Color{0, 0, 1, 1});
  // The box spans x 100 to 300, so half a fill ends at x 200: pixel 150 is blue and pixel 250
  // still shows the white behind.
  half.fill = 0.5f;
  list.commands.push_back(half);
  list.commands.push_back(Box(400, 400, 100, 100, Color{1, 1, 1, 1}, "btn_round"));
  renderer.Render(list);
  EXPECT_EQ(renderer.Pixel(150, 150), Rgba({1, 0, 0, 1}));
  EXPECT_EQ(renderer.Pixel(150, 350), Rgba({0, 0, 1, 1}));
  EXPECT_EQ(renderer.Pixel(250, 350), Rgba({1, 1, 1, 1}));  // beyond the fill
  EXPECT_NE(renderer.Pixel(450, 450), Rgba({1, 1, 1, 1}));  // the sprite's teal
}

TEST_F(HeadlessRendererTest, MissingSpriteDrawsAPlaceholderAndIsLoggedOnce) {
  DrawList list;
  list.commands.push_back(Box(0, 0, 720, 1280, Color{1, 1, 1, 1}));
  list.commands.push_back(Box(100, 100, 200, 200, Color{1, 1, 1, 1}, "no_such_sprite"));
  renderer.Render(list);
  // The second pass over the same list must add no line, so the renderer has to remember between
  // frames which names it has reported.
  renderer.Render(list);
  auto lines = log.Take();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](auto& l) { return l.find("no_such_sprite") != std::string::npos; }),
            1);
  EXPECT_NE(renderer.Pixel(100, 100), Rgba({1, 1, 1, 1}));  // the placeholder's frame
}

TEST_F(HeadlessRendererTest, ShapedPersianTextLeavesInk) {
  platform::TextShaper shaper;
  DrawList list;
  list.commands.push_back(Box(0, 0, 720, 1280, Color{1, 1, 1, 1}));
  DrawCommand text;
  text.kind = DrawCommand::Kind::Text;
  text.x = 0, text.y = 0, text.w = 720, text.h = 200;
  text.color = {0, 0, 0, 1};
  text.font_size = 60;
  text.text = shaper.Shape("میوه‌ها 15/20");
  list.commands.push_back(text);
  renderer.Render(list);
  int ink = 0;
  // Every second pixel each way gives 360 x 100 samples. The shift leaves the red byte, 255 on the
  // white box and 0 under solid black, so a sample counts as ink when it is in the darker half.
  for (int y = 0; y < 200; y += 2)
    for (int x = 0; x < 720; x += 2) ink += (renderer.Pixel(x, y) >> 24) < 128;
  EXPECT_GT(ink, 200);
  // Text that draws but makes the renderer log anything still fails here.
  EXPECT_TRUE(log.Take().empty());
}

}  // namespace
}  // namespace velkora::backends
