#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Scene.h"

namespace velkora {

class GameManager;
class InstantiationLetter;

/// Creates one row per answer and lays the rows out: at most two answers and twelve
/// characters a line, each line centred in a 544-unit strip, lines 60 units apart.
/// The object's origin is the strip's right edge at the first line.
class InstantiateWord : public engine::Component {
 public:
  static constexpr float kStripWidth = 544;
  static constexpr int kLineStep = 60;
  static constexpr int kLineCharacters = 12;

  GameManager* _manager = nullptr;
  engine::Template prifab;  ///< the row template (an image and an InstantiationLetter)
  std::vector<engine::GameObject*> gm;
  std::vector<std::u16string> Answer;
  int count = 0;  ///< characters on the current line
  int rr = 0;     ///< answers on the current line
  int movY = 0;   ///< vertical offset of the current line

  std::string_view TypeName() const override { return "InstantiateWord"; }
  void Start() override;
  void Report(nlohmann::json& dump) const override;

  /// The row component of row j, or nullptr.
  InstantiationLetter* Row(size_t j) const;

  /// Width of a row of `length` characters: 40 per cell and 2 between cells.
  static int RowWidth(size_t length) { return 42 * static_cast<int>(length) - 2; }

 private:
  void CreateItem();
  void LayoutItems(int i);
  void MoveItem(int i);
};

}  // namespace velkora
