#pragma once

namespace velkora {
class ShopCoin;
}

namespace velkora::scenes {

class UiBuilder;

/// The coin shop's dialog ("panel_shop_coin"), opened and closed by the scene's ShopCoin
/// (its packs come with the purchases).
class ShopPanelPart {
 public:
  static void Build(UiBuilder& ui, ShopCoin& shop);
};

}  // namespace velkora::scenes
