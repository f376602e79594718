#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "PngHeader.h"

namespace {

namespace fs = std::filesystem;
const fs::path kBuilt = VELKORA_ASSETS_DIR;
const fs::path kSources = VELKORA_ASSETS_SOURCE_DIR;

nlohmann::json SpriteTable() {
  std::ifstream in(kBuilt / "sprites.json");
  if (!in) return nlohmann::json::object();
  return nlohmann::json::parse(in);
}

std::set<std::string> Names(const nlohmann::json& table) {
  std::set<std::string> names;
  for (const auto& [name, entry] : table.items()) names.insert(name);
  return names;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SpriteAssets, EveryListedSpriteIsRasterisedAtItsCanvasSizeAndTwiceIt) {
  const nlohmann::json table = SpriteTable();
  ASSERT_GT(table.size(), 0u) << "no sprites in " << kBuilt / "sprites.json";
  for (const auto& [name, entry] : table.items()) {
    SCOPED_TRACE(name);
    const int w = entry.at("w").get<int>();
    const int h = entry.at("h").get<int>();
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    const auto png = PngHeader::Read((kBuilt / "sprites" / (name + ".png")).string());
    ASSERT_TRUE(png.has_value()) << "missing or not a PNG";
    EXPECT_EQ(png->width, 2 * w);
    EXPECT_EQ(png->height, 2 * h);
    const auto small = PngHeader::Read((kBuilt / "sprites" / "1x" / (name + ".png")).string());
    ASSERT_TRUE(small.has_value()) << "missing or not a PNG at the canvas size";
    EXPECT_EQ(small->width, w);
    EXPECT_EQ(small->height, h);
  }
}

TEST(SpriteAssets, TableListsExactlyTheVectorSources) {
  std::set<std::string> sources;
  for (const auto& file : fs::directory_iterator(kSources / "sprites"))
    if (file.path().extension() == ".svg") sources.insert(file.path().stem().string());
  EXPECT_EQ(Names(SpriteTable()), sources);
}

TEST(SpriteAssets, TheScenesSpritesAreAllThere) {
  const std::set<std::string> names = Names(SpriteTable());
  std::vector<std::string> wanted = {"background",
                                     "board",
                                     "panel",
                                     "panel_dim",
                                     "plate_typed",
                                     "row",
                                     "cell",
                                     "plate_answer",
                                     "alarm",
                                     "counter",
                                     "bar_back",
                                     "bar_fill",
                                     "btn_round",
                                     "btn_wide",
                                     "btn_small",
                                     "level_button",
                                     "level_button_locked",
                                     "season_row",
                                     "season_button",
                                     "here_mark",
                                     "logo",
                                     "help1",
                                     "help2",
                                     "help3"};
  for (int n = 1; n <= 5; ++n) {
    wanted.push_back("tile" + std::to_string(n));
    wanted.push_back("tile" + std::to_string(n) + "_sel");
  }
  for (int k = 0; k < 4; ++k) {
    wanted.push_back("tile2_alt" + std::to_string(k));
    wanted.push_back("tile2_alt" + std::to_string(k) + "_sel");
  }
  for (const char* icon :
       {"coin",     "hint_letter", "hint_word", "video",     "shuffle",  "clear",     "bonus",
        "restart",  "home",        "sound_on",  "sound_off", "music_on", "music_off", "settings",
        "lock",     "gift",        "share",     "play",      "map",      "exit",      "about",
        "telegram", "star",        "update",    "close",     "next",     "shop"})
    wanted.push_back(std::string("icon_") + icon);
  for (const std::string& name : wanted) EXPECT_TRUE(names.count(name)) << name;
}

TEST(SpriteAssets, StretchableSpritesHaveNineSliceBordersThatFit) {
  const nlohmann::json table = SpriteTable();
  for (const char* name :
       {"board", "panel", "plate_typed", "row", "plate_answer", "alarm", "counter", "bar_back",
        "bar_fill", "btn_wide", "season_row", "season_button"}) {
    ASSERT_TRUE(table.contains(name)) << name;
    EXPECT_TRUE(table[name].contains("border")) << name << " is stretched, so it needs a border";
  }
  for (const auto& [name, entry] : table.items()) {
    if (!entry.contains("border")) continue;
    SCOPED_TRACE(name);
    const int border = entry["border"].get<int>();
    EXPECT_GT(border, 0);
    EXPECT_LE(2 * border, std::min(entry["w"].get<int>(), entry["h"].get<int>()));
  }
}

// The catalogue is what the scenes are written against: it must name every sprite and no other.
TEST(SpriteAssets, CatalogueNamesEverySpriteAndNoOther) {
  const std::string text = ReadText(kSources / "CATALOGUE.md");
  const auto from = text.find("## Sprites");
  const auto to = text.find("## Sounds");
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  const std::string section = text.substr(from, to - from);
  std::set<std::string> documented;
  const std::regex name("`([a-z0-9_]+)`");
  for (auto it = std::sregex_iterator(section.begin(), section.end(), name);
       it != std::sregex_iterator(); ++it)
    documented.insert((*it)[1].str());
  EXPECT_EQ(documented, Names(SpriteTable()));
}

}  // namespace
