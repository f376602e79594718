#pragma once
// The coin parts every scene with coins or messages shares: the counter with the scene's
// wallet and ShopCoin, the shop button, the shop dialog and the alarm.

#include "engine/Math.h"

namespace velkora {
class AudioManager;
class ShopCoin;
class Wallet;
}  // namespace velkora

namespace velkora::engine {
class Transform;
}

namespace velkora::scenes {

class UiBuilder;

struct CoinCounter {
  Wallet& wallet;
  ShopCoin& shop;
  engine::Transform& target;  ///< the coin icon, where reward labels fly
};

/// The coin counter at `counter_pos` and the shop button at `shop_pos`.
CoinCounter BuildCoinCounter(UiBuilder& ui, AudioManager& audio, engine::Vec2 counter_pos,
                             engine::Vec2 shop_pos);
/// The coin shop dialog, opened and closed by `shop`.
void BuildShopPanel(UiBuilder& ui, ShopCoin& shop);
/// The alarm; build it last so that it shows above everything.
void BuildAlarm(UiBuilder& ui, ShopCoin& shop);

}  // namespace velkora::scenes
