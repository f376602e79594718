#pragma once
// The game's colours, shared by every scene.

#include "engine/Math.h"

namespace velkora::scenes::palette {

inline const engine::Color kInk = engine::Color::Hex(0x1F3B45);      // main text, deep teal-ink
inline const engine::Color kInkSoft = engine::Color::Hex(0x4A6670);  // secondary text
inline const engine::Color kCream = engine::Color::Hex(0xFFF6E5);    // text on dark buttons
inline const engine::Color kTeal = engine::Color::Hex(0x1C7C7D);
inline const engine::Color kTurquoise = engine::Color::Hex(0x2FB5A8);
inline const engine::Color kSaffron = engine::Color::Hex(0xF2A900);
inline const engine::Color kGold = engine::Color::Hex(0xD98E04);
inline const engine::Color kTerracotta = engine::Color::Hex(0xC8553D);
inline const engine::Color kWhite{1, 1, 1, 1};
inline const engine::Color kGreen{0, 1, 0, 1};  // the level map's you-are-here season

}  // namespace velkora::scenes::palette
