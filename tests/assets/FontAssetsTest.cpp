#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
const fs::path kFonts = fs::path(VELKORA_ASSETS_DIR) / "fonts";

TEST(FontAssets, TheFourFontsAreTrueTypeFiles) {
  for (const char* font :
       {"NotoSansArabic-Regular", "NotoSansArabic-Bold", "DejaVuSans", "DejaVuSans-Bold"}) {
    SCOPED_TRACE(font);
    std::ifstream in(kFonts / (std::string(font) + ".ttf"), std::ios::binary);
    ASSERT_TRUE(in) << "missing";
    unsigned char tag[4] = {};
    in.read(reinterpret_cast<char*>(tag), 4);
    const bool sfnt = tag[0] == 0 && tag[1] == 1 && tag[2] == 0 && tag[3] == 0;
    EXPECT_TRUE(sfnt) << "not a TrueType font";
  }
}

}  // namespace
