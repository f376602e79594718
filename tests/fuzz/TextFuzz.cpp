// The text helpers every file and reply goes through: UTF-8 and UTF-16 both ways,
// trimming, splitting and whole-text integers.

#include <algorithm>
#include <cstdint>
#include <string>

#include "Check.h"
#include "Strings.h"
#include "platform/Text.h"

namespace {

using namespace velkora;
using fuzz::Require;

// Well-formed UTF-8 as Unicode defines it: shortest forms, no surrogates, up to U+10FFFF.
bool WellFormed(std::string_view s) {
  // Each pass takes one whole sequence. The lead byte sets its length, and i moves on by that
  // length only after every following byte has passed.
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = 0;
    // These bounds are for the second byte only; later ones may be anything from 80 to BF. E0 80
    // 80 fails because 80 is below A0 (not the shortest form), and ED A0 80 because A0 is above 9F
    // (a surrogate).
    unsigned char lo = 0x80, hi = 0xBF;
    if (c < 0x80)
      len = 1;
    else if (c >= 0xC2 && c <= 0xDF)
      len = 2;
    else if (c >= 0xE0 && c <= 0xEF)
      len = 3, lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
    else if (c >= 0xF0 && c <= 0xF4)
      len = 4, lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
    else
      return false;
    // A sequence cut short by the end of the text is malformed, and stopping here keeps s[i + k]
    // in bounds.
    if (i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if (cc < (k == 1 ? lo : 0x80) || cc > (k == 1 ? hi : 0xBF)) return false;
    }
    i += len;
  }
  return true;
}

bool NoLoneSurrogate(std::u16string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] >= 0xD800 && s[i] <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] <= 0xDFFF) {
      // Steps over the low half of a pair, which the next pass would otherwise report as a lone
      // one.
      ++i;
    } else if (s[i] >= 0xD800 && s[i] <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

// The value a strict decimal text stands for, by another road: the shortest spelling.
bool Canonical(std::string_view s, std::string& out) {
  bool negative = false;
  // One sign at most is removed, so "+-5" still holds a sign and fails the digit check.
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) negative = s[0] == '-', s.remove_prefix(1);
  if (s.empty() || s.find_first_not_of("0123456789") != std::string_view::npos) return false;
  // For a text of zeros the search gives npos, and the minimum then keeps the last digit: "000"
  // becomes "0" and "007" becomes "7".
  s.remove_prefix(std::min(s.find_first_not_of('0'), s.size() - 1));
  // Minus zero is spelled "0", as std::to_string spells it.
  out = (negative && s != "0" ? "-" : "") + std::string(s);
  return true;
}

void CheckInteger(std::string_view s) {
  long long value = 0;
  const bool ok = text::ParseInt(s, value);
  std::string canonical;
  if (!Canonical(s, canonical)) {
    Require(!ok, "only digits after an optional sign are an integer");
    return;
  }
  // Out of range is the one other refusal.
  const bool negative = canonical[0] == '-';
  const std::string_view digits = std::string_view(canonical).substr(negative ? 1 : 0);
  // Up to 18 digits always fit. With 19 on both sides the text comparison is also the numeric one,
  // and 9223372036854775808 fits only with a minus sign.
  const bool fits =
      digits.size() < 19 ||
      (digits.size() == 19 && digits <= (negative ? "9223372036854775808" : "9223372036854775807"));
  Require(ok == fits, "an integer parses exactly when it fits");
  if (ok) Require(std::to_string(value) == canonical, "an integer keeps its value");
  if (ok) {
    long long lenient = 0;
    // C2 A0 is the no-break space in UTF-8, so the lenient parse has to skip more than ASCII white
    // space.
    Require(
        text::ParseIntLenient(" \t" + std::string(s) + "\xC2\xA0\r\n", lenient) && lenient == value,
        "white space around an integer is let through by the lenient parse");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);

  const std::u16string wide = text::ToUtf16(bytes);
  Require(text::Utf16Length(bytes) == wide.size(), "the length is that of the conversion");
  Require(NoLoneSurrogate(wide), "malformed bytes become U+FFFD, not half a pair");
  const std::string narrow = text::ToUtf8(wide);
  Require(WellFormed(narrow), "UTF-8 out is well formed");
  if (WellFormed(bytes)) Require(narrow == bytes, "well-formed UTF-8 goes both ways unchanged");
  // Without a U+FFFD nothing was replaced, so the bytes must come back. The reverse proves
  // nothing, as the input may hold a genuine U+FFFD.
  if (wide.find(u'\uFFFD') == std::u16string::npos)
    Require(narrow == bytes, "bytes read without a fault are kept");

  // The same bytes as UTF-16 code units, as a UTF-16 text from anywhere could be.
  std::u16string units(size / 2, u'\0');
  // Low byte first: 41 00 gives the letter A. With an odd size the last byte is left out.
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  const std::string from_units = text::ToUtf8(units);
  Require(WellFormed(from_units), "UTF-8 out of any UTF-16 is well formed");
  if (NoLoneSurrogate(units))
    Require(text::ToUtf16(from_units) == units, "UTF-16 goes both ways unchanged");

  const std::u16string trimmed = text::Trim(wide);
  // An empty result is found in any text, so input that is all white space passes here.
  Require(wide.find(trimmed) != std::u16string::npos, "trimming keeps a piece of the text");
  Require(trimmed.empty() ||
              (!text::IsWhiteSpace(trimmed.front()) && !text::IsWhiteSpace(trimmed.back())),
          "nothing white at the ends after trimming");

  for (char sep : {',', ':', '\n'}) {
    const std::vector<std::string> pieces = text::Split(bytes, sep);
    // There is one piece more than there are separators: ",," gives three empty pieces, and an
    // empty text gives one.
    Require(pieces.size() == fuzz::Count<char>(bytes, sep) + 1 && fuzz::Join(pieces, sep) == bytes,
            "pieces joined give the text");
    const std::vector<std::u16string> wide_pieces = text::Split(wide, static_cast<char16_t>(sep));
    // The separators are ASCII, so both splits must find the same number. A conversion that
    // swallowed a comma after a broken sequence would show up here.
    Require(wide_pieces.size() == pieces.size() &&
                fuzz::Join(wide_pieces, static_cast<char16_t>(sep)) == wide,
            "wide pieces joined give the text");
  }

  CheckInteger(bytes);
  // One input thus tries several integers, one to a line.
  for (const std::string& line : text::Split(bytes, '\n')) CheckInteger(line);
  return 0;
}
