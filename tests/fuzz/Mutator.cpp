#include "Mutator.h"

#include <string_view>

namespace velkora::fuzz {
namespace {

// Separators of the formats under test, the byte-order mark, UTF-8 lead and continuation
// bytes of the odd kinds (overlong, surrogate, past U+10FFFF), and JSON punctuation.
constexpr char kInterestingBytes[] =
    ":,\n\r\xEF\xBB\xBF \t\"{}[]\\-+0.9T\x00\xFF\xC0\xC1\xE0\xED\xF4\xF5\x80\xBF";
constexpr std::string_view kInteresting(kInterestingBytes, sizeof kInterestingBytes - 1);
constexpr std::string_view kTokens[] = {
    "\xEF\xBB\xBF",
    "\r\n",
    "::",
    ",,",
    "\"\":",
    "\\u0000",
    "\\ud800",
    "\xED\xA0\x80",
    "\xC0\x8A",
    "\xF4\x90\x80\x80",
    "\xD8\xA7",
    "\xE2\x80\x8C",
    "\xC2\xA0",
    "9223372036854775807",
    "-9223372036854775808",
    "2147483648",
    "18446744073709551615",
    "1e400",
    "true",
    "null",
    "GMT",
    "Feb 29",
};

}  // namespace

uint64_t Mutator::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 7;
  state_ ^= state_ << 17;
  return state_;
}

void Mutator::Edit(std::string& s, const std::vector<std::string>& pool) {
  const size_t at = Below(s.size() + 1);
  switch (Below(9)) {
    case 0:  // flip one bit
      if (!s.empty()) s[at % s.size()] = static_cast<char>(s[at % s.size()] ^ (1 << Below(8)));
      break;
    case 1:  // any byte
      if (!s.empty()) s[at % s.size()] = static_cast<char>(Next());
      break;
    case 2:
    case 3:
      s.insert(at, 1, kInteresting[Below(kInteresting.size())]);
      break;
    case 4: {
      std::string_view token = kTokens[Below(std::size(kTokens))];
      s.insert(at, token);
      break;
    }
    case 5:  // drop a run
      if (!s.empty()) s.erase(at % s.size(), 1 + Below(8));
      break;
    case 6:  // truncate
      s.resize(at);
      break;
    case 7: {  // repeat a run
      if (s.empty()) break;
      const size_t from = at % s.size();
      s.insert(from, s.substr(from, 1 + Below(16)));
      break;
    }
    case 8: {  // a piece of another seed
      if (pool.empty()) break;
      const std::string& other = pool[Below(pool.size())];
      const size_t from = Below(other.size() + 1);
      s.insert(at, other.substr(from, Below(64)));
      break;
    }
  }
}

std::string Mutator::Mutate(const std::string& base, const std::vector<std::string>& pool) {
  std::string s = base;
  const size_t edits = 1 + Below(8);
  for (size_t i = 0; i < edits; ++i) Edit(s, pool);
  if (s.size() > kMaxSize) s.resize(kMaxSize);
  return s;
}

}  // namespace velkora::fuzz
