#pragma once

#include "engine/Math.h"

namespace velkora {
class AudioManager;
class BannerTapsell;
class GameManager;
class GiftTime;
class MoviTapsell;
class MoviTime;
class ShopCoin;
class UpdateGift;
class Wallet;
}  // namespace velkora

namespace velkora::content {
struct Settings;
}

namespace velkora::engine {
class Transform;
}

namespace velkora::scenes {

class TopBarPart;
class UiBuilder;

/// The scene's rewarded videos (MoviTapsell) and what asks for them: the puzzle screen's
/// video button, or in the menu the video button, the daily gift and the update gift,
/// beside the menu's automatic ad (BannerTapsell).
/// The menu's buttons and its panels are built apart, so the panels lie above the rest.
class RewardedVideoPart {
 public:
  struct Def {
    AudioManager* audio = nullptr;
    const TopBarPart* top = nullptr;
    const content::Settings* settings = nullptr;
  };

  MoviTapsell* movi = nullptr;
  MoviTime* video_button = nullptr;
  GiftTime* gift = nullptr;
  UpdateGift* update = nullptr;
  BannerTapsell* banner = nullptr;

  /// The puzzle screen's video button at `pos`, wired to the controller's MoviTap.
  static RewardedVideoPart BuildPuzzle(UiBuilder& ui, const Def& def, GameManager& manager,
                                       engine::Vec2 pos);
  /// The menu's automatic ad, video button and gift button.
  static RewardedVideoPart BuildMenuButtons(UiBuilder& ui, const Def& def, engine::Vec2 video_pos,
                                            engine::Vec2 gift_pos);
  /// The gift panel and the update-gift panel of the buttons built above.
  static void BuildMenuPanels(UiBuilder& ui, const Def& def, RewardedVideoPart& part);
  /// The full-screen video of an ad network whose ads the game draws; build it above
  /// everything but the alarm.
  static void BuildAdScreen(UiBuilder& ui, AudioManager* audio);
};

}  // namespace velkora::scenes
