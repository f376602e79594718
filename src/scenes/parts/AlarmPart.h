#pragma once

namespace velkora {
class ShopCoin;
}

namespace velkora::scenes {

class UiBuilder;

/// The alarm pill that ShopCoin shows ("not enough coins"); make it last, so it lies
/// above everything.
class AlarmPart {
 public:
  static void Build(UiBuilder& ui, ShopCoin& shop);
};

}  // namespace velkora::scenes
