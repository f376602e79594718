#pragma once

#include <string_view>

namespace velkora::platform {

/// A preference key with the default it reads as while absent; the key and its default
/// are declared once, in the game's key list.
template <class T>
struct PrefKey {
  std::string_view name;
  T fallback;
};

using IntKey = PrefKey<int>;
using BoolKey = PrefKey<bool>;
using TextKey = PrefKey<std::string_view>;

}  // namespace velkora::platform
