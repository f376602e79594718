#pragma once
// The templates the puzzle scenes instantiate while they run: tiles, bonus copies,
// answer rows with their cells and plates, and the entries of the bonus-word list.

#include <string>

#include "engine/Scene.h"

namespace velkora::scenes {

class PuzzleTemplates {
 public:
  /// Drawn tile sizes by piece length (the sprites are larger; 30 tiles must fit the board).
  static float TileSize(int length);

  /// The tile for a piece of `length` characters (1 to 5).
  static engine::Template Tile(int length);
  /// Alternative looks of a two-character tile, r from 0 to 3.
  static engine::Template AlternativeTile(int r);
  /// The copy of a tile's piece that flies to the bonus-word button.
  static engine::Template BonusCopy();

  /// An answer row: its backing image, a right-to-left row of cells, the plate template.
  static engine::Template Row();
  static engine::Template Cell();
  static engine::Template Plate();

  /// One line of the bonus-word list.
  static engine::Template BonusEntry();

 private:
  static engine::Template MakeTile(float size, std::string sprite, std::string sprite_selected,
                                   float font_size);
};

}  // namespace velkora::scenes
