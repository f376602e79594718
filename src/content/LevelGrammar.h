#pragma once
// The level text grammar and the two ways of cutting answers into tile pieces.
// Shared by the game's level database and the content tool, so both see the same
// levels. Texts are UTF-16; a character is one code unit.

#include <string>
#include <string_view>
#include <vector>

#include "content/Issue.h"

namespace velkora::content {

/// Level index at which the pair split takes over in the "Game" scene.
inline constexpr int kPairSplitFrom = 300;
/// Below this level index a three-character answer is a single piece.
inline constexpr int kWholeTripleBelow = 20;
/// Longest answer the fixed split can cut.
inline constexpr int kLongestFixedAnswer = 12;

/// Splits a block at every ':'; empty issues are kept (a trailing ':' adds one).
std::vector<std::u16string> SplitIssues(std::u16string_view block);

/// Splits an issue at every ','; the first element is the clue, the rest are
/// answers. All are trimmed; a repeated answer keeps only its first place.
Issue ParseIssue(std::u16string_view issue);

/// True where answers are cut into pairs: from level index 300, and in every challenge.
bool UsesPairSplit(int level_index, bool chalesh);

/// Two characters per piece from the first; an odd length leaves one at the end.
std::vector<std::u16string> PairSplit(std::u16string_view answer);

/// The fixed table of piece lengths by answer length (1 to 4 pieces of 1 to 5
/// characters). Lengths 0, 1 and 13 or more give no piece.
std::vector<std::u16string> FixedSplit(std::u16string_view answer, int level_index);

/// The split that applies to this level and scene.
std::vector<std::u16string> Pieces(std::u16string_view answer, int level_index, bool chalesh);

/// The words of a bonus entry: every element before the last ',', untrimmed.
std::vector<std::u16string> BonusWords(std::u16string_view entry);

}  // namespace velkora::content
