#pragma once

#include <functional>

namespace velkora {
class AudioManager;
class ShopCoin;
class Wallet;
}  // namespace velkora

namespace velkora::engine {
class Label;
class Transform;
}  // namespace velkora::engine

namespace velkora::scenes {

class UiBuilder;

/// The top bar, right to left: the home button, a level caption, the coin counter (with
/// the scene's Wallet and ShopCoin on it) and the shop button. The home button and the
/// caption are left out when not asked for; the shop panel and the alarm that ShopCoin
/// opens are parts of their own (ShopPanelPart, AlarmPart).
class TopBarPart {
 public:
  struct Def {
    float y = 580;
    AudioManager* audio = nullptr;
    std::function<void()> home;  ///< empty: no home button
    bool level_caption = false;  ///< "txt_level", between home and the counter
    float caption_x = 60;
    float caption_width = 180;
    float counter_x = -150;
    float shop_x = -306;
  };

  Wallet* wallet = nullptr;
  ShopCoin* shop = nullptr;
  engine::Label* level_caption = nullptr;
  /// Where flying coins land: the counter's coin icon.
  engine::Transform* coin_target = nullptr;

  static TopBarPart Build(UiBuilder& ui, const Def& def);
};

}  // namespace velkora::scenes
