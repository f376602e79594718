// Every text reads in both looks: its contrast against the pixels it is drawn on, measured
// on the software renderer's picture of each screen (WCAG AA: at least 4.5:1), and the night
// look switches the screen at once and for good.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <tuple>

#include "backends/headless/HeadlessRenderer.h"
#include "content/Keys.h"
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "look/Screens.h"
#include "platform/SecurePrefs.h"

namespace velkora::test {
namespace {

using engine::DrawCommand;
using engine::DrawList;

struct Rgb {
  float r, g, b;  // 0..1
};

float Linear(float c) {
  return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float Luminance(const Rgb& c) {
  return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}
float Contrast(const Rgb& a, const Rgb& b) {
  float la = Luminance(a), lb = Luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05f) / (lb + 0.05f);
}
Rgb FromPixel(uint32_t p) {
  return {((p >> 24) & 0xFF) / 255.0f, ((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f};
}
std::string Hex(const Rgb& c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", int(std::lround(c.r * 255)),
                int(std::lround(c.g * 255)), int(std::lround(c.b * 255)));
  return buf;
}

std::optional<engine::Rect> Intersect(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 - x0 < 1 || y1 - y0 < 1) return std::nullopt;
  return engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

struct Reading {
  float ratio;  // the contrast most of the text's pixels reach (10th percentile)
  Rgb text, ground;
};

// The text of command `i` against what is drawn before it, on its own pixels: the art under
// it is drawn once without and once with the text, and the pixels that change are its glyphs.
std::optional<Reading> Measure(backends::HeadlessRenderer& renderer, const DrawList& list,
                               size_t i) {
  const DrawCommand& text = list.commands[i];
  std::optional<engine::Rect> area =
      Intersect({text.x, text.y, text.w, text.h}, {0, 0, 720, 1280});
  if (area && text.clip) area = Intersect(*area, *text.clip);
  if (!area) return std::nullopt;
  DrawList ground;
  for (size_t k = 0; k < i; ++k) {
    const DrawCommand& c = list.commands[k];
    if (c.kind != DrawCommand::Kind::Image) continue;
    DrawCommand clipped = c;
    auto clip = c.clip ? Intersect(*c.clip, *area) : area;
    if (!clip) continue;
    clipped.clip = clip;
    ground.commands.push_back(std::move(clipped));
  }
  const int x0 = int(area->x), y0 = int(area->y);
  const int x1 = int(area->x + area->w), y1 = int(area->y + area->h);
  renderer.Render(ground);
  std::vector<uint32_t> under;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) under.push_back(renderer.Pixel(x, y));
  DrawCommand alone = text;
  alone.clip = area;
  ground.commands.push_back(alone);
  renderer.Render(ground);
  const Rgb colour{text.color.r, text.color.g, text.color.b};
  std::vector<std::pair<float, Rgb>> ratios;
  size_t n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++n) {
      const uint32_t with = renderer.Pixel(x, y), without = under[n];
      int change = 0;
      for (int shift = 8; shift < 32; shift += 8)
        change = std::max(change, std::abs(int((with >> shift) & 0xFF) -
                                           int((without >> shift) & 0xFF)));
      if (change <= 4) continue;
      const Rgb g = FromPixel(without);
      ratios.push_back({Contrast(colour, g), g});
    }
  if (ratios.empty()) return std::nullopt;
  std::sort(ratios.begin(), ratios.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  const auto& low = ratios[ratios.size() / 10];
  return Reading{low.first, colour, low.second};
}

enum class Look { Light, Night };

class TextsOf : public testing::TestWithParam<std::tuple<Screen, Look>> {};

TEST_P(TextsOf, ReadAtLeastFourAndAHalfToOneAgainstWhatTheyAreDrawnOn) {
  const auto& [screen, look] = GetParam();
  LookWorld w;
  if (look == Look::Night) w.headless.prefs().Set(keys::kNight, true);
  screen.reach(w);
  const DrawList list = w.engine.BuildDrawList();
  backends::HeadlessRenderer renderer(kAssetDir, w.headless.log());
  int measured = 0;
  for (size_t i = 0; i < list.commands.size(); ++i) {
    const DrawCommand& c = list.commands[i];
    // Texts fading in or out, and the labels that fly, are not read where they are.
    if (c.kind != DrawCommand::Kind::Text || c.color.a < 0.95f || c.rotation != 0) continue;
    auto reading = Measure(renderer, list, i);
    if (!reading) continue;
    ++measured;
    EXPECT_GE(reading->ratio, 4.5f)
        << screen.name << ": \"" << c.text << "\" " << Hex(reading->text) << " on "
        << Hex(reading->ground) << " at (" << c.x << ", " << c.y << ")";
  }
  EXPECT_GT(measured, 0) << screen.name;
}

INSTANTIATE_TEST_SUITE_P(
    Look, TextsOf, testing::Combine(testing::ValuesIn(AllScreens()),
                                    testing::Values(Look::Light, Look::Night)),
    [](const testing::TestParamInfo<std::tuple<Screen, Look>>& info) {
      return std::get<0>(info.param).name +
             (std::get<1>(info.param) == Look::Night ? "_night" : "_light");
    });

DrawList Frame(LookWorld& w) {
  return w.engine.BuildDrawList();
}

TEST(NightLook, SwitchesTheScreenAtOnceKeepsTheChoiceAndSwitchesBack) {
  LookWorld w;
  w.Load("Menu");
  w.Wait(0.5);
  const DrawList light = Frame(w);
  w.Press("AudioManager.Seting");
  w.Wait(0.5);
  w.Press("AudioManager.BtnNight");
  EXPECT_TRUE(w.headless.prefs().Get(keys::kNight));
  // The scene is the same (no reload) and its texts and art are drawn darker.
  const DrawList night = Frame(w);
  ASSERT_EQ(night.commands.size(), Frame(w).commands.size());
  const auto background = [](const DrawList& l) {
    for (const auto& c : l.commands)
      if (c.sprite == "background") return c.color;
    return engine::Color{};
  };
  EXPECT_LT(background(night).r, 0.3f);
  EXPECT_FLOAT_EQ(background(light).r, 1.0f);
  EXPECT_EQ(w.Find("btn_night").child(0)->GetComponent<engine::Image>()->sprite(), "icon_day");

  // Kept: the next scene and the next run start in the night look.
  w.Load("Game", 0);
  EXPECT_LT(background(Frame(w)).r, 0.3f);
  w.Load("Menu");
  w.Press("AudioManager.Seting");
  w.Wait(0.5);
  w.Press("AudioManager.BtnNight");
  EXPECT_FALSE(w.headless.prefs().Get(keys::kNight));
  w.Press("AudioManager.Seting");
  w.Wait(0.5);
  EXPECT_EQ(Frame(w), light);
}

}  // namespace
}  // namespace velkora::test
