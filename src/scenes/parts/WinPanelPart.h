#pragma once

#include <functional>

namespace velkora {
class AudioManager;
class GameManager;
class InstantiateItem;
class ShareScreenshot;
class Wallet;
class WinChalesh;
class WinLevel;
}  // namespace velkora

namespace velkora::engine {
class GameObject;
class Label;
class Transform;
}  // namespace velkora::engine

namespace velkora::scenes {

class UiBuilder;

/// The win dialog ("panel_win_level"): a ribbon with the title, the level's number and,
/// for a level, the every-ten-levels gift with its bar, or for a challenge its prize.
class WinPanelPart {
 public:
  struct Def {
    GameManager* manager = nullptr;
    AudioManager* audio = nullptr;
    Wallet* wallet = nullptr;
    engine::Transform* coin_target = nullptr;  ///< where the gift's label flies
    std::function<void()> home;
    ShareScreenshot* share = nullptr;  ///< a level's win offers to recommend the game
  };
  static void BuildLevel(UiBuilder& ui, WinLevel& win, InstantiateItem& tiles, const Def& def);
  static void BuildChalesh(UiBuilder& ui, WinChalesh& win, const Def& def);

 private:
  struct Frame {
    engine::GameObject* panel;
    engine::GameObject* card;
    engine::Label* number;
  };
  static Frame BuildFrame(UiBuilder& ui, bool chalesh);
};

}  // namespace velkora::scenes
