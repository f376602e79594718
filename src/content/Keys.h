#pragma once
// What the game keeps between runs: its preference keys with their defaults, and the
// names of its progress list files in the data directory.

#include <array>
#include <string_view>

#include "platform/PrefKey.h"

namespace velkora::keys {

// The tamper-resistant store.
inline constexpr platform::IntKey kCoin{"coin", 100};
inline constexpr platform::IntKey kLevel{"level", 0};  ///< the first unsolved level
inline constexpr platform::IntKey kLevelPlass{"level_plass", 10};
inline constexpr platform::IntKey kItemPlass{"item_plass", 10};
inline constexpr platform::IntKey kLevelChalesh{"level_chalesh", 0};
inline constexpr platform::BoolKey kAudio{"audio", true};
inline constexpr platform::BoolKey kMusic{"music", true};
inline constexpr platform::BoolKey kNight{"night", false};  ///< the night look
inline constexpr platform::IntKey kCountMovi{"count_movi", 5};
inline constexpr platform::IntKey kUpdateGift{"update_gift", 0};
/// The last letter bought on the saved progress level, written with its coins: the
/// level, and row × GameManager::kPaidLetterRow + cell.
inline constexpr platform::IntKey kPaidLetterLevel{"letter_paid_level", -1};
inline constexpr platform::IntKey kPaidLetter{"letter_paid", -1};

// The plain store: cooldown deadlines.
inline constexpr platform::TextKey kLastChaleshOpen{"lastChaleshOpen", "0"};
inline constexpr platform::TextKey kLastGiftOpen{"lastGiftOpen", "0"};
inline constexpr platform::TextKey kLastMoviOpen{"lastMoviOpen", "0"};
inline constexpr platform::TextKey kLastBannerDoro{"lastBannerDoro", "0"};
inline constexpr platform::TextKey kLastBanner{"lastBanner", "0"};

// The progress list files.
inline constexpr std::string_view kListWord = "ListWord";
inline constexpr std::string_view kListItem = "ListItem";
inline constexpr std::string_view kListLetter = "ListLetter";
inline constexpr std::string_view kListAnswerPlass = "ListAnswerPlass";
inline constexpr std::array<std::string_view, 4> kListFiles = {kListWord, kListItem, kListLetter,
                                                                kListAnswerPlass};

}  // namespace velkora::keys
