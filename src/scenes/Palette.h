#pragma once
// The game's colours, after the look guide (docs/look.md); every scene draws with these.

#include "engine/Math.h"

namespace velkora::scenes::palette {

inline const engine::Color kCream = engine::Color::Hex(0xFFF8EA);  // text on teal and plates
inline const engine::Color kIvory = engine::Color::Hex(0xFBF3E3);
inline const engine::Color kSand = engine::Color::Hex(0xF1E2C6);
inline const engine::Color kSandDeep = engine::Color::Hex(0xE2CBA3);
inline const engine::Color kSandDark = engine::Color::Hex(0xC9AD84);
inline const engine::Color kTaupe = engine::Color::Hex(0xB3A18A);     // locked and disabled
inline const engine::Color kInk = engine::Color::Hex(0x3A2E26);       // text on light surfaces
inline const engine::Color kTealDeep = engine::Color::Hex(0x0E4F55);  // letters, panel titles
inline const engine::Color kTealNight = engine::Color::Hex(0x083438);  // text on saffron
inline const engine::Color kTealInk = engine::Color::Hex(0x03181A);    // text on turquoise
inline const engine::Color kTeal = engine::Color::Hex(0x17767C);
inline const engine::Color kTurquoise = engine::Color::Hex(0x2AA9A4);
inline const engine::Color kTurquoiseLight = engine::Color::Hex(0x8ED9D2);
inline const engine::Color kSaffron = engine::Color::Hex(0xF2B233);  // reward labels, amounts
inline const engine::Color kGoldDeep = engine::Color::Hex(0xC98A0E);
inline const engine::Color kGoldLight = engine::Color::Hex(0xFFE08A);  // the coin counter
inline const engine::Color kBronze = engine::Color::Hex(0x9A6508);
inline const engine::Color kBronzeDeep = engine::Color::Hex(0x7A4F06);  // amounts on cream
inline const engine::Color kTerracotta = engine::Color::Hex(0xC65D45);  // the alarm
inline const engine::Color kTerracottaLight = engine::Color::Hex(0xE48A6E);
inline const engine::Color kOffRed = engine::Color::Hex(0xF07C62);

// The night look, for a dark room: the same art multiplied down, so no area stays near white,
// and the dark texts of the light surfaces turned light (NightLook applies them).
namespace night {
// Multiplies cream and sand art into deep slate: the background darkest, the board's tray
// and bars a step up, the things on them (tiles, cells, panels, plates) lightest.
inline const engine::Color kBackgroundTint{0.13f, 0.17f, 0.19f, 1};
inline const engine::Color kTrayTint{0.17f, 0.21f, 0.23f, 1};
inline const engine::Color kSurfaceTint{0.22f, 0.27f, 0.29f, 1};
// The coloured two-character tiles keep a trace of their hue.
inline const engine::Color kHueTint{0.3f, 0.3f, 0.32f, 1};
// The veil behind dialogs darkens the dark screen instead of lifting it to teal.
inline const engine::Color kVeilTint{0.3f, 0.3f, 0.3f, 1};
// Teal and gold art (buttons, counter, coins) and the cream icons, a little dimmer.
inline const engine::Color kAccentTint{0.85f, 0.85f, 0.85f, 1};
inline const engine::Color kText = engine::Color::Hex(0xE6DAC3);   // was ink
inline const engine::Color kTitle = engine::Color::Hex(0x8ED9D2);  // was teal deep or teal
inline const engine::Color kCream = engine::Color::Hex(0xF2E8D5);  // cream without the glare
inline const engine::Color kGold = engine::Color::Hex(0xF2B233);   // was bronze deep
}  // namespace night

}  // namespace velkora::scenes::palette
