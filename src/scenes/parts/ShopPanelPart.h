#pragma once

#include <vector>

#include "content/Product.h"

namespace velkora {
class AudioManager;
class InAppStore;
}  // namespace velkora

namespace velkora::scenes {

class TopBarPart;
class UiBuilder;

/// The coin shop's dialog ("panel_shop_coin"), opened and closed by the scene's ShopCoin,
/// with a button per coin pack (its coins and price) that buys it through the scene's
/// InAppStore, and above it the purchase sheet of a store that lets the game draw it.
class ShopPanelPart {
 public:
  static InAppStore& Build(UiBuilder& ui, const TopBarPart& top, AudioManager& audio,
                           const std::vector<content::Product>& products);
};

}  // namespace velkora::scenes
