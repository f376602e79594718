#pragma once
// Text helpers shared by every layer. The game's texts are UTF-16: a character is
// one code unit, lengths count every code unit, comparisons are exact.

#include <string>
#include <string_view>
#include <vector>

namespace velkora::text {

/// UTF-8 to UTF-16. Malformed bytes become U+FFFD.
std::u16string ToUtf16(std::string_view utf8);
/// UTF-16 to UTF-8. A lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view utf16);

/// Number of UTF-16 code units of a UTF-8 text.
size_t Utf16Length(std::string_view utf8);

/// True for the Unicode white-space class (space, tab, line breaks, no-break space,
/// the space separators). U+200C is not white space.
bool IsWhiteSpace(char16_t c);
std::u16string Trim(std::u16string_view s);

/// Splits at every separator; empty pieces are kept, so "a,,b," gives 4 pieces.
std::vector<std::u16string> Split(std::u16string_view s, char16_t separator);
std::vector<std::string> Split(std::string_view s, char separator);

/// Strict decimal parse of the whole text (optional sign, no spaces). False on
/// anything else or on overflow.
bool ParseInt(std::string_view s, long long& out);
/// Lenient parse: surrounding white space and an optional sign accepted.
bool ParseIntLenient(std::string_view s, long long& out);

}  // namespace velkora::text
