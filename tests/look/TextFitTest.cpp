// Texts fit where they are shown, measured with the game's own fonts as the renderer
// draws them: every label on every screen, and every piece, answer, clue and bonus
// word of the shipped content on the tile, plate, clue line and list entry it gets.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "content/LevelGrammar.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "look/Screens.h"
#include "platform/TextShaper.h"
#include "scenes/PuzzleTemplates.h"

namespace velkora::test {
namespace {

using engine::Font;

// Widths in canvas units, as the renderer measures them: runs the Persian font lacks
// fall back to the Latin one.
class Fonts {
 public:
  Fonts() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) throw std::runtime_error("no SDL_ttf");
  }
  ~Fonts() {
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
  }
  float Width(const std::string& utf8, Font font, float size) {
    const int px = std::max(4, static_cast<int>(std::lround(size)));
    TTF_Font* primary = Get(font, px);
    const bool bold = font == Font::Bold || font == Font::LatinBold;
    TTF_Font* fallback = Get(bold ? Font::LatinBold : Font::Latin, px);
    std::vector<std::pair<TTF_Font*, std::u16string>> runs;
    for (char16_t ch : text::ToUtf16(utf8)) {
      TTF_Font* f = primary;
      if (primary != fallback && !TTF_GlyphIsProvided(primary, ch) &&
          TTF_GlyphIsProvided(fallback, ch))
        f = fallback;
      if (runs.empty() || runs.back().first != f) runs.push_back({f, {}});
      runs.back().second.push_back(ch);
    }
    int total = 0;
    for (auto& [f, s] : runs) {
      int w = 0, h = 0;
      TTF_SizeUTF8(f, text::ToUtf8(s).c_str(), &w, &h);
      total += w;
    }
    return static_cast<float>(total);
  }

 private:
  TTF_Font* Get(Font font, int px) {
    auto& f = fonts_[{static_cast<int>(font), px}];
    if (!f) {
      const char* file = font == Font::Bold        ? "NotoSansArabic-Bold.ttf"
                         : font == Font::Latin     ? "DejaVuSans.ttf"
                         : font == Font::LatinBold ? "DejaVuSans-Bold.ttf"
                                                   : "NotoSansArabic-Regular.ttf";
      f = TTF_OpenFont((kAssetDir / "fonts" / file).string().c_str(), px);
      if (!f) throw std::runtime_error(std::string("cannot open ") + file);
    }
    return f;
  }
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
};

Fonts& fonts() {
  static Fonts f;
  return f;
}

std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class LabelsOf : public testing::TestWithParam<Screen> {};

TEST_P(LabelsOf, EveryShownTextFitsItsLabel) {
  LookWorld w;
  GetParam().reach(w);
  for (const auto& owned : w.scene().objects()) {
    const engine::GameObject& o = *owned;
    auto* label = o.GetComponent<engine::Label>();
    if (!label || !label->enabled() || label->text().empty() || !o.activeInHierarchy() ||
        o.world_alpha() <= 0.01f)
      continue;
    const engine::Rect r = o.transform().world_rect();
    const float size = label->size() * std::abs(o.transform().world_scale().y);
    for (const std::string& line : Lines(label->text()))
      EXPECT_LE(fonts().Width(line, label->font(), size), r.w + 2)
          << GetParam().name << ": " << o.name() << " \"" << line << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(Look, LabelsOf, testing::ValuesIn(AllScreens()),
                         [](const testing::TestParamInfo<Screen>& info) {
                           return info.param.name;
                         });

// The piece label's font and the disc it sits on, by piece length.
struct TileText {
  Font font;
  float size, diameter;
};
TileText TileTextOf(LookWorld& w, int length) {
  engine::GameObject& tile = w.scene().Instantiate(scenes::PuzzleTemplates::Tile(length), nullptr);
  auto* piece = tile.child(0)->GetComponent<engine::Label>();
  TileText t{piece->font(), piece->size(), tile.transform().size().x - 4};
  w.scene().Destroy(&tile);
  return t;
}

TEST(ContentText, EveryPieceAnswerClueAndBonusWordFitsWhereItIsShown) {
  LookWorld w;
  w.Load("Game", 0);
  const platform::TextShaper& shaper = w.headless.services().shaper;
  auto shaped = [&](const std::u16string& s) { return shaper.Shape(text::ToUtf8(s)); };
  std::map<int, TileText> tiles;
  for (int n = 1; n <= 5; ++n) tiles[n] = TileTextOf(w, n);

  int checked = 0;
  for (bool chalesh : {false, true}) {
    const content::SceneContent& scene = chalesh ? w.content.chalesh : w.content.game;
    for (size_t block = 0; block < scene.blocks.size(); ++block) {
      const auto issues = content::SplitIssues(text::ToUtf16(scene.blocks[block]));
      for (size_t k = 0; k < issues.size(); ++k) {
        const int index = static_cast<int>(block * 100 + k);
        const content::Issue level = content::ParseIssue(issues[k]);
        const std::string where = (chalesh ? "challenge " : "level ") + std::to_string(index + 1);
        // The clue line: " -", the number, the clue, on a 680-unit label at 34.
        const std::u16string clue = u" -" + text::ToUtf16(std::to_string(index + 1)) + level.clue;
        EXPECT_LE(fonts().Width(shaped(clue), Font::Regular, 34), 680) << where;
        for (const auto& answer : level.answers) {
          // A plate is as wide as the row: 42 per character, less 2, and keeps a margin.
          const float plate = 42.0f * static_cast<float>(answer.size()) - 2;
          EXPECT_LE(fonts().Width(shaped(answer), Font::Bold, 26), plate - 6)
              << where << " " << text::ToUtf8(answer);
          for (const auto& piece : content::Pieces(answer, index, chalesh)) {
            const TileText& t = tiles.at(std::clamp(static_cast<int>(piece.size()), 1, 5));
            // Inside the disc's chord at the height of the letters.
            EXPECT_LE(fonts().Width(shaped(piece), t.font, t.size), 0.82f * t.diameter)
                << where << " piece " << text::ToUtf8(piece);
            ++checked;
          }
        }
      }
    }
    // Bonus-word list entries: " -", a number of up to three digits, the word, in 250 at 28.
    for (const std::string& entry : scene.bonus)
      for (const auto& word : content::BonusWords(text::ToUtf16(entry)))
        EXPECT_LE(fonts().Width(shaped(u" -999" + word), Font::Regular, 28), 250)
            << text::ToUtf8(word);
  }
  EXPECT_GT(checked, 1000);

  // The alarm's messages on their 500-unit label at 28.
  for (const char* message :
       {"سکه های شما کافی نمی باشد", "در حال آماده سازی آگهی", "اتصال به اینترنت خود را بررسی کنید",
        "بعد از پایان فصل اول", "خرید سکه با موفقیت انجام شد", "خرید انجام نشد"})
    EXPECT_LE(fonts().Width(shaper.Shape(message), Font::Regular, 28), 500) << message;
}

}  // namespace
}  // namespace velkora::test
