#pragma once

#include <string>

namespace velkora::content {

/// A coin pack in the app store. `type` is 0 for a consumable pack (bought again
/// and again), 1 for a non-consumable product (bought once).
/// The coins a pack credits are the game's, not the content's (InAppStore).
struct Product {
  std::string id;
  int type = 0;
  std::string price;  ///< the price as the shop shows it (logical-order Persian)
};

}  // namespace velkora::content
