/*
 * Reorders logical text for display with FriBidi, one line at a time. Both Shape overloads end in
 * the UTF-16 one, which cuts at line feeds and has ShapeLine append each piece to one shared
 * output string.
 */
#include "platform/TextShaper.h"

#include <fribidi.h>

#include <vector>

#include "platform/Text.h"

namespace velkora::platform {

namespace {

// Checked on FriBidi's output, not its input: the joiners must still be there while letter forms
// are chosen, and U+FEFF is the filler FriBidi leaves beside a lam-alef ligature.
bool Dropped(FriBidiChar c) {
  return c == 0xFEFF || c == 0x200C || c == 0x200D;
}

void ShapeLine(const char16_t* begin, size_t n, std::u16string& out) {
  if (n == 0) return;
  std::vector<FriBidiChar> logical;
  logical.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    char32_t c = begin[i];
    // FriBidi takes whole code points, so a pair is merged: D83D DE00 gives 0x10000 + 0xF400 +
    // 0x200 = 0x1F600. A lone surrogate goes through unchanged.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && begin[i + 1] >= 0xDC00 &&
        begin[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (begin[i + 1] - 0xDC00);
      ++i;
    }
    logical.push_back(c);
  }
  const FriBidiStrIndex len = static_cast<FriBidiStrIndex>(logical.size());
  std::vector<FriBidiChar> visual(logical.size() + 1);
  // Weak RTL: a line without strong letters (digits, signs) is laid out right to left.
  FriBidiParType base = FRIBIDI_PAR_WRTL;
  // Zero means failure; the line then keeps its logical order.
  if (fribidi_log2vis(logical.data(), len, &base, visual.data(), nullptr, nullptr, nullptr) == 0) {
    visual.assign(logical.begin(), logical.end());
  }
  for (FriBidiStrIndex i = 0; i < len; ++i) {
    FriBidiChar c = visual[static_cast<size_t>(i)];
    if (Dropped(c)) continue;
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
}

}  // namespace

std::u16string TextShaper::Shape(std::u16string_view logical) const {
  std::u16string out;
  out.reserve(logical.size());
  size_t start = 0;
  while (true) {
    size_t end = logical.find(u'\n', start);
    size_t stop = end == std::u16string_view::npos ? logical.size() : end;
    ShapeLine(logical.data() + start, stop - start, out);
    if (end == std::u16string_view::npos) break;
    out.push_back(u'\n');
    start = end + 1;
  }
  return out;
}

std::string TextShaper::Shape(std::string_view logical_utf8) const {
  return text::ToUtf8(Shape(text::ToUtf16(logical_utf8)));
}

}  // namespace velkora::platform
