/*
 * Turns level text into issues and cuts their answers into tile pieces. A block is split into
 * issues, each issue is parsed into a clue and answers, and Pieces then chooses between the pair
 * split and the fixed table by level index and scene. The functions keep no state, so the same
 * text and index give the same pieces.
 */
#include "content/LevelGrammar.h"

#include <algorithm>
#include <initializer_list>

#include "platform/Text.h"

namespace velkora::content {
namespace {

// The lengths must add up to the size of `s`: a shorter sum would lose characters from the end.
std::vector<std::u16string> Cut(std::u16string_view s, std::initializer_list<size_t> lengths) {
  std::vector<std::u16string> pieces;
  size_t at = 0;
  for (size_t n : lengths) {
    pieces.emplace_back(s.substr(at, n));
    at += n;
  }
  return pieces;
}

}  // namespace

std::vector<std::u16string> SplitIssues(std::u16string_view block) {
  return text::Split(block, u':');
}

Issue ParseIssue(std::u16string_view issue) {
  std::vector<std::u16string> elements = text::Split(issue, u',');
  Issue out;
  // Relies on Split returning at least one element, even for an empty issue.
  out.clue = text::Trim(elements.front());
  for (size_t i = 1; i < elements.size(); ++i) {
    std::u16string answer = text::Trim(elements[i]);
    // Compared after trimming, so "clue,ab, ab ,cd" gives the answers ab and cd.
    if (std::find(out.answers.begin(), out.answers.end(), answer) == out.answers.end()) {
      out.answers.push_back(std::move(answer));
    }
  }
  return out;
}

bool UsesPairSplit(int level_index, bool chalesh) {
  return chalesh || level_index >= kPairSplitFrom;
}

std::vector<std::u16string> PairSplit(std::u16string_view answer) {
  std::vector<std::u16string> pieces;
  // substr stops at the end of the text, so "abcde" gives ab, cd and e.
  for (size_t at = 0; at < answer.size(); at += 2) pieces.emplace_back(answer.substr(at, 2));
  return pieces;
}

std::vector<std::u16string> FixedSplit(std::u16string_view s, int level_index) {
  switch (s.size()) {
    case 2:
      return Cut(s, {2});
    case 3:
      // Level index 19 still gets one piece of three; from 20 on it is one character, then two.
      return level_index < kWholeTripleBelow ? Cut(s, {3}) : Cut(s, {1, 2});
    case 4:
      return Cut(s, {2, 2});
    case 5:
      return Cut(s, {2, 3});
    case 6:
      return Cut(s, {2, 2, 2});
    case 7:
      return Cut(s, {2, 2, 3});
    case 8:
      return Cut(s, {2, 3, 3});
    case 9:
      return Cut(s, {3, 3, 3});
    case 10:
      return Cut(s, {3, 3, 4});
    case 11:
      return Cut(s, {2, 4, 5});
    case 12:
      return Cut(s, {3, 3, 3, 3});
    default:
      return {};
  }
}

std::vector<std::u16string> Pieces(std::u16string_view answer, int level_index, bool chalesh) {
  return UsesPairSplit(level_index, chalesh) ? PairSplit(answer) : FixedSplit(answer, level_index);
}

std::vector<std::u16string> BonusWords(std::u16string_view entry) {
  std::vector<std::u16string> words = text::Split(entry, u',');
  // Drops whatever follows the last comma: "ab,cd," gives ab and cd, but "ab,cd" gives only ab. An
  // entry therefore needs a closing comma to keep its last word.
  words.pop_back();
  return words;
}

}  // namespace velkora::content
