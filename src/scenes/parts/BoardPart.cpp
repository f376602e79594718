/*
 * Builds the letter tray: a board image with a tile spawner on it, fenced by four colliders, with
 * a row of spawn points inside the top wall.
 */
#include "scenes/parts/BoardPart.h"

#include <array>
#include <string>
#include <utility>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "puzzle/InstantiateItem.h"
#include "scenes/PuzzleTemplates.h"
#include "scenes/UiBuilder.h"

namespace velkora::scenes {

using engine::GameObject;
using engine::Vec2;

InstantiateItem& BoardPart::Build(UiBuilder& ui, const Def& def) {
  GameObject& board = ui.Image(
      {.name = "Board", .parent = def.parent, .pos = def.pos, .size = def.size, .sprite = "board"});
  auto& tiles = board.AddComponent<InstantiateItem>();
  tiles._manager = def.manager;
  // Order counts: Tile(1) lands at index 0 and Tile(5) at index 4.
  for (int n = 1; n <= 5; ++n) tiles.prifab.push_back(PuzzleTemplates::Tile(n));
  for (int r = 0; r < 4; ++r) tiles.oneChar.push_back(PuzzleTemplates::AlternativeTile(r));
  const Vec2 inner = def.inner;
  const float hw = inner.x / 2, hh = inner.y / 2, wall = 24;
  // Each wall lies just outside the inner area. With the default height of 484, hh is 242, so the
  // bottom wall centres on -254 and its face is at -242. The added 2 * wall closes the corners.
  const std::array<std::pair<Vec2, Vec2>, 4> walls = {{
      {{0, -hh - wall / 2}, {inner.x + 2 * wall, wall}},
      {{0, hh + wall / 2}, {inner.x + 2 * wall, wall}},
      {{-hw - wall / 2, 0}, {wall, inner.y + 2 * wall}},
      {{hw + wall / 2, 0}, {wall, inner.y + 2 * wall}},
  }};
  for (const auto& [p, size] : walls)
    ui.Object("wall", &board, p).AddComponent<engine::BoxCollider>().size = size;
  const float spawn_y = hh - PuzzleTemplates::TileSize(5) / 2 - 4;
  for (int i = 0; i < InstantiateItem::kSpawnPoints; ++i) {
    // Point 0 is at x -270 and point 3 at 0.
    const float x = (static_cast<float>(i) - 3) * 90;
    tiles.pos.push_back(&ui.Object("spawn" + std::to_string(i), &board, {x, spawn_y}).transform());
  }
  return tiles;
}

}  // namespace velkora::scenes
