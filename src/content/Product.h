#pragma once

#include <string>

namespace velkora::content {

/// A coin pack in the app store. `type` is 0 for a consumable pack (bought again
/// and again), 1 for a non-consumable product (bought once).
struct Product {
  std::string id;
  int type = 0;
};

}  // namespace velkora::content
