/*
 * Converts between UTF-8 and UTF-16 and offers trimming, splitting and strict integer parsing.
 * Malformed input does not fail a conversion: each bad byte or lone surrogate becomes U+FFFD. The
 * lenient parser chains the others: it decodes, trims, encodes again and parses strictly.
 */
#include "platform/Text.h"

#include <charconv>

namespace velkora::text {

std::u16string ToUtf16(std::string_view in) {
  std::u16string out;
  // Enough for any input, as no UTF-8 sequence yields more UTF-16 units than it has bytes.
  out.reserve(in.size());
  size_t i = 0;
  while (i < in.size()) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    // Stays U+FFFD for a byte that cannot start a sequence, such as a lone continuation byte.
    char32_t cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6) {
      len = 2;
    } else if ((c >> 4) == 0xE) {
      len = 3;
    } else if ((c >> 3) == 0x1E) {
      len = 4;
    }
    if (len > 1) {
      if (i + len > in.size()) {
        cp = 0xFFFD;
        len = 1;
      } else {
        // Keeps the payload bits of the lead byte. For C3 A9, len is 2 and the mask 0x1F, so v is
        // 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t v = c & (0xFF >> (len + 1));
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
          unsigned char cc = static_cast<unsigned char>(in[i + k]);
          if ((cc >> 6) != 0x2) {
            ok = false;
            break;
          }
          v = (v << 6) | (cc & 0x3F);
        }
        // Overlong forms (an LF hidden as C0 8A), surrogates and values past U+10FFFF are
        // malformed too: they must not come through as characters.
        static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && v >= kShortest[len] && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF)) {
          cp = v;
        } else {
          cp = 0xFFFD;
          // Only the lead byte is consumed, so decoding resumes at the very next one: E2 28 A1
          // gives U+FFFD, "(", U+FFFD.
          len = 1;
        }
      }
    }
    if (cp >= 0x10000) {
      // Splits the value into a surrogate pair: U+1F600 leaves 0xF600, giving D83D and DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return out;
}

// Expects a code point up to U+10FFFF that is no surrogate; ToUtf8 replaces lone ones first.
// U+20AC becomes E2 82 AC.
static void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string ToUtf8(std::u16string_view in) {
  std::string out;
  out.reserve(in.size() * 2);
  for (size_t i = 0; i < in.size(); ++i) {
    char32_t c = in[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 &&
        in[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
      // Skips the low surrogate just used, which would otherwise come out again as U+FFFD.
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

// Counts UTF-16 units, not characters: U+1F600 counts as 2.
size_t Utf16Length(std::string_view utf8) {
  return ToUtf16(utf8).size();
}

// U+200B and U+FEFF are not in the set, so Trim keeps them.
bool IsWhiteSpace(char16_t c) {
  switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

std::u16string Trim(std::u16string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsWhiteSpace(s[b])) ++b;
  while (e > b && IsWhiteSpace(s[e - 1])) --e;
  return std::u16string(s.substr(b, e - b));
}

// Always returns at least one piece and keeps empty ones: "a,,b," gives "a", "", "b", "", and an
// empty text gives one empty piece.
template <class S, class C>
static std::vector<std::basic_string<C>> SplitImpl(S s, C sep) {
  std::vector<std::basic_string<C>> out;
  size_t start = 0;
  while (true) {
    size_t p = s.find(sep, start);
    if (p == S::npos) {
      out.emplace_back(s.substr(start));
      return out;
    }
    out.emplace_back(s.substr(start, p - start));
    start = p + 1;
  }
}

std::vector<std::u16string> Split(std::u16string_view s, char16_t sep) {
  return SplitImpl(s, sep);
}
std::vector<std::string> Split(std::string_view s, char sep) {
  return SplitImpl(s, sep);
}

// The whole text must be a number that fits: no spaces, no trailing characters. Use out only on
// true, since "12x" sets it to 12 and still returns false.
bool ParseInt(std::string_view s, long long& out) {
  if (s.empty()) return false;
  size_t start = (s[0] == '+') ? 1 : 0;
  if (start == s.size()) return false;
  auto r = std::from_chars(s.data() + start, s.data() + s.size(), out);
  // from_chars takes a minus but no plus, so the plus is skipped by hand; without this test "+-5"
  // would read as -5.
  if (start == 1 && s.size() > 1 && s[1] == '-') return false;
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Allows white space around the number, including U+00A0 and U+3000. Malformed bytes turn into
// U+FFFD, which is not trimmed, so they still fail.
bool ParseIntLenient(std::string_view s, long long& out) {
  std::u16string t = Trim(ToUtf16(s));
  return ParseInt(ToUtf8(t), out);
}

}  // namespace velkora::text
