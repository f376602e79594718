// A level block from the content folder: issues, clue and answers, and the tile pieces
// every answer is cut into at the levels where the cutting rules change.

#include <algorithm>
#include <cstdint>

#include "Check.h"
#include "Strings.h"
#include "content/LevelGrammar.h"
#include "platform/Text.h"

namespace {

using namespace velkora;
using fuzz::Require;

// UsesPairSplit is asked first because the length limits differ: pair splitting takes an answer of
// any length, fixed cutting only 2 to 12. Lengths count UTF-16 units, as size() does.
void CheckPieces(const std::u16string& answer, int level, bool chalesh) {
  const std::vector<std::u16string> pieces = content::Pieces(answer, level, chalesh);
  const size_t n = answer.size();
  if (content::UsesPairSplit(level, chalesh)) {
    Require(fuzz::Concat(pieces) == answer, "pair pieces put together give the answer");
    // Rounded up, so five characters give pieces of 2, 2 and 1; the loop below leaves out the last
    // piece, which may have one.
    Require(pieces.size() == (n + 1) / 2, "one pair piece per two characters");
    for (size_t i = 0; i + 1 < pieces.size(); ++i)
      Require(pieces[i].size() == 2, "inner pair pieces have two");
    return;
  }
  if (n < 2 || n > static_cast<size_t>(content::kLongestFixedAnswer)) {
    Require(pieces.empty(), "no fixed pieces outside 2 to 12 characters");
    return;
  }
  Require(fuzz::Concat(pieces) == answer, "fixed pieces put together give the answer");
  Require(!pieces.empty() && pieces.size() <= 4, "one to four fixed pieces");
  for (const auto& p : pieces) Require(!p.empty() && p.size() <= 5, "fixed pieces of one to five");
  // At length three the level decides: below kWholeTripleBelow the answer stays one piece, from
  // there on it is cut.
  if (n == 3)
    Require((pieces.size() == 1) == (level < content::kWholeTripleBelow),
            "whole triples early on only");
}

bool Trimmed(const std::u16string& s) {
  return text::Trim(s) == s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Later checks compare with this converted block, not the raw bytes, so what the conversion does
  // with malformed UTF-8 plays no part.
  const std::u16string block = text::ToUtf16(fuzz::Bytes(data, size));
  const std::vector<std::u16string> issues = content::SplitIssues(block);
  // Empty issues count: "a::b" gives three, and an empty block gives one.
  Require(issues.size() == fuzz::Count<char16_t>(block, u':') + 1, "one issue more than ':'");
  Require(fuzz::Join(issues, u':') == block, "issues joined give the block");

  for (const std::u16string& issue : issues) {
    const content::Issue parsed = content::ParseIssue(issue);
    Require(Trimmed(parsed.clue) && parsed.clue.find(u',') == std::u16string::npos,
            "clue trimmed, one element");
    // At most, not exactly: "clue,a,a" has two commas but may give only one answer, since repeats
    // are not allowed.
    Require(parsed.answers.size() <= fuzz::Count<char16_t>(issue, u','),
            "no more answers than ','");
    for (size_t i = 0; i < parsed.answers.size(); ++i) {
      const std::u16string& answer = parsed.answers[i];
      Require(Trimmed(answer) && answer.find(u',') == std::u16string::npos,
              "answer trimmed, one element");
      // The search covers only the answers before i, so getting the end of that range back means
      // no earlier one is equal.
      Require(std::find(parsed.answers.begin(), parsed.answers.begin() + static_cast<long>(i),
                        answer) == parsed.answers.begin() + static_cast<long>(i),
              "each answer once");
      // Zero, then the last level before and the first level at each change of rules.
      for (int level : {0, content::kWholeTripleBelow - 1, content::kWholeTripleBelow,
                        content::kPairSplitFrom - 1, content::kPairSplitFrom}) {
        CheckPieces(answer, level, false);
      }
      CheckPieces(answer, 0, true);
    }
  }
  return 0;
}
