#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Scene.h"

namespace velkora::engine {
class GameObject;
class Scrollbar;
}  // namespace velkora::engine

namespace velkora {

/// The level map's list of seasons (ten levels each). Sits on the scroll view's content,
/// sizes it for every season at once and creates the rows ten at a time as the player
/// scrolls down.
class CreatePanelFasl : public engine::Component {
 public:
  static constexpr int kLevelsPerSeason = 10;
  static constexpr int kRowsPerBatch = 10;
  static constexpr float kRowHeight = 100;
  static constexpr float kListWidth = 450;
  /// The season word with its spacing; the season's number follows it.
  static constexpr std::u16string_view kSeasonWord = u"  \u0641\u0635\u0644  ";
  /// "you are here", stored already joined and in visual order: never shaped.
  static constexpr std::u16string_view kHereText =
      u"\uFBFD\uFBFE\uFE8E\uFEA0\uFEE8\uFBFE\uFE8D \uFEE5\uFEFB\uFE8D";
  static constexpr engine::Color kHereColor{0, 1, 0, 1};

  /// Logical text of a season's title (`season` one-based).
  static std::u16string SeasonTitle(int season);

  /// One season row: child 0 the title label; child 1 the season button (an image with
  /// CreateImageLevel, its child 0 the you-are-here label); child 2 the lock, shown.
  engine::Template prifab;
  engine::GameObject* le = nullptr;  ///< the level grid panel (carries CreateLevel)
  /// The list's vertical scrollbar; it sits on the viewport object, whose height tells
  /// how much of the list shows.
  engine::Scrollbar* scroll = nullptr;
  int count = 0;                     ///< rows created so far
  int num = 0;                       ///< rows requested so far
  int level = 0;                     ///< progress
  int number = 0;                    ///< seasons
  float value = 1;                   ///< scrollbar value at or below which the next batch is due
  engine::GameObject* gm = nullptr;  ///< the row created last

  std::string_view TypeName() const override { return "CreatePanelFasl"; }
  void Start() override;
  void Update() override;
  void DescribeFields(engine::FieldReport& report) const override;
  void RegisterOperations(engine::Operations& ops) override;
  /// Dump key "seasons": per created row its title, open, green and here text.
  void Report(nlohmann::json& dump) const override;

  /// Creates rows `count` to `num` - 1.
  void InstationItem();

 private:
  /// Requests the next ten rows (never past the last season) and creates them.
  void AddBatch();
  void FillRow(engine::GameObject& row, int season_index);
};

}  // namespace velkora
