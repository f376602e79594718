#pragma once
// Colours of the puzzle scenes, after the look guide (docs/look.md).

#include "engine/Math.h"

namespace velkora::scenes::puzzle_look {

inline const engine::Color kInk = engine::Color::Hex(0x3A2E26);        // text on light surfaces
inline const engine::Color kTealDeep = engine::Color::Hex(0x0E4F55);   // letters, panel titles
inline const engine::Color kCream = engine::Color::Hex(0xFFF8EA);      // text on teal and plates
inline const engine::Color kGoldLight = engine::Color::Hex(0xFFE08A);  // the coin counter
inline const engine::Color kSaffron = engine::Color::Hex(0xF2B233);    // reward labels, amounts

}  // namespace velkora::scenes::puzzle_look
