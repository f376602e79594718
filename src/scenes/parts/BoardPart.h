#pragma once

#include "engine/Math.h"

namespace velkora {
class GameManager;
class InstantiateItem;
}  // namespace velkora

namespace velkora::engine {
class GameObject;
}

namespace velkora::scenes {

class UiBuilder;

/// The tray the letter tiles fall into ("Board"): its four walls, the spawn points along
/// its top, and the tile templates of its InstantiateItem.
class BoardPart {
 public:
  struct Def {
    engine::GameObject* parent = nullptr;
    GameManager* manager = nullptr;
    engine::Vec2 pos{0, -245};
    engine::Vec2 size{680, 530};
    engine::Vec2 inner{628, 484};  ///< the walls' inner edges
  };
  static InstantiateItem& Build(UiBuilder& ui, const Def& def);
};

}  // namespace velkora::scenes
