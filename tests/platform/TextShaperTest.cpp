/*
 * Feeds logical-order text to one TextShaper and compares the result with the expected
 * left-to-right glyph order, once as UTF-16 and once as UTF-8.
 */
#include <gtest/gtest.h>

#include "platform/Text.h"
#include "platform/TextShaper.h"

namespace velkora::platform {
namespace {

struct Case {
  const char* name;
  std::u16string logical;
  std::u16string visual;
};

TEST(TextShaper, JoinsAndReordersPersianText) {
  // The visual strings use Unicode presentation forms, written in drawing order from the left. The
  // four letters of "سلام" become three code points: isolated meem (FEE1), the final lam-alef
  // ligature (FEFC) and initial seen (FEB3). Visual text can therefore be shorter than logical
  // text.
  const Case cases[] = {
      {"the level map's pre-shaped text", u"الان اینجایی",
       u"\uFBFD\uFBFE\uFE8E\uFEA0\uFEE8\uFBFE\uFE8D\u0020\uFEE5\uFEFB\uFE8D"},
      {"initial, lam-alef ligature, isolated", u"سلام", u"\uFEE1\uFEFC\uFEB3"},
      {"Persian letters, two words", u"پچ گژ", u"\uFB8B\uFB94\u0020\uFB7B\uFB58"},
      {"ZWNJ breaks the join and is dropped", u"می\u200Cخواهم",
       u"\uFEE2\uFEEB\uFE8D\uFEEE\uFEA7\uFBFD\uFEE3"},
      {"ZWJ forces the join and is dropped", u"ب\u200Dس", u"\uFEB2\uFE91"},
      {"byte-order mark dropped", u"\uFEFFسلام", u"\uFEE1\uFEFC\uFEB3"},
      {"Western digits keep their order", u"سطح 12", u"12 \uFEA2\uFEC4\uFEB3"},
      {"numbers between words", u"سطح 12 از 20", u"20 \uFEAF\uFE8D 12 \uFEA2\uFEC4\uFEB3"},
      {"Persian digits keep their order", u"۱۲۳", u"۱۲۳"},
      {"a progress text", u"15/20", u"15/20"},
      {"brackets are mirrored", u"(س)", u"(\uFEB1)"},
      {"lines are shaped one by one", u"سلام\nسطح 12",
       u"\uFEE1\uFEFC\uFEB3\n12 \uFEA2\uFEC4\uFEB3"},
      {"Latin stays as it is", u"Hello 12", u"Hello 12"},
      {"empty", u"", u""},
  };
  // All cases share this shaper, so a result that leaked from one call into the next would show as
  // a mismatch.
  TextShaper shaper;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shaper.Shape(c.logical), c.visual);
    EXPECT_EQ(shaper.Shape(text::ToUtf8(c.logical)), text::ToUtf8(c.visual)) << "UTF-8 form agrees";
  }
}

}  // namespace
}  // namespace velkora::platform
