#pragma once

namespace velkora {
class AudioManager;
class CreatePlassAnswer;
class GameManager;
class Wallet;
}  // namespace velkora

namespace velkora::engine {
class Transform;
}

namespace velkora::scenes {

class UiBuilder;

/// The bonus-word dialog ("panel_plass"): the scrolling list of bonus words found, the
/// progress bar to the next gift, the gift button and its flying label.
class BonusPanelPart {
 public:
  struct Def {
    GameManager* manager = nullptr;
    AudioManager* audio = nullptr;
    Wallet* wallet = nullptr;
    engine::Transform* coin_target = nullptr;  ///< where the gift's label flies
  };
  static CreatePlassAnswer& Build(UiBuilder& ui, const Def& def);
};

}  // namespace velkora::scenes
