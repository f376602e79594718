#pragma once

#include "engine/Math.h"

namespace velkora {
class AudioManager;
class ChaleshTime;
class ShopCoin;
}  // namespace velkora

namespace velkora::scenes {

class UiBuilder;

/// The challenge button at `pos`: a wide button with the cup, its caption, the countdown
/// pill shown while it cools down, and the lock with its reason shown until the first
/// season is finished (the reason hangs below the button). The ChaleshTime on it shows
/// messages through `shop`; the caller wires its `panel_wait`.
ChaleshTime& BuildChallengeButton(UiBuilder& ui, engine::Vec2 pos, AudioManager& audio,
                                  ShopCoin& shop);

}  // namespace velkora::scenes
