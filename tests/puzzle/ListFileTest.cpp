// The progress list files' format, byte for byte.

#include <gtest/gtest.h>

#include "puzzle/ListFile.h"

namespace velkora {
namespace {

// The UTF-8 form of the byte order mark.
const std::string kBom = "\xEF\xBB\xBF";

// The mark is written even for an empty list, and an empty entry becomes a line holding nothing
// but its line feed.
TEST(ListFile, WritesAByteOrderMarkAndALineFeedAfterEveryEntry) {
  EXPECT_EQ(ListFile::Encode({}), kBom);
  EXPECT_EQ(ListFile::Encode({u"0"}), kBom + "0\n");
  EXPECT_EQ(ListFile::Encode({u"2", u"", u"1,3"}), kBom + "2\n\n1,3\n");
  EXPECT_EQ(ListFile::Encode({u"سیب"}), kBom + "\xD8\xB3\xDB\x8C\xD8\xA8\n");
}

// The mark is optional when reading, and a last line without an ending still counts. An ending
// closes a line rather than opening another, so "0\n" is one entry and "\n" is one empty entry.
TEST(ListFile, ReadsLinesEndedByLfCrOrCrLf) {
  const std::vector<std::pair<std::string, std::vector<std::u16string>>> cases = {
      {"", {}},
      {kBom, {}},
      {kBom + "0\n", {u"0"}},
      {"0\n1", {u"0", u"1"}},
      {"0\r\n1\r2\n", {u"0", u"1", u"2"}},
      {"0\n\n1\n", {u"0", u"", u"1"}},
      {"\n", {u""}},
      {"0\n\n", {u"0", u""}},
      {kBom + "\xD8\xB3\xDB\x8C\xD8\xA8\n", {u"سیب"}},
  };
  for (const auto& [bytes, entries] : cases) EXPECT_EQ(ListFile::Decode(bytes), entries) << bytes;
}

// The limit itself is already out of range, and -1 stands for every refusal, including a number
// too large for a 32-bit integer.
TEST(ListFile, AnEntryIsAnIndexOnlyWhenItIsDigitsBelowTheLimit) {
  EXPECT_EQ(ListFile::Index(u"0", 3), 0);
  EXPECT_EQ(ListFile::Index(u"2", 3), 2);
  EXPECT_EQ(ListFile::Index(u"3", 3), -1);
  for (const char16_t* bad : {u"", u"-1", u"+1", u" 1", u"1 ", u"x", u"1,2", u"99999999999"})
    EXPECT_EQ(ListFile::Index(bad, 100), -1);
}

}  // namespace
}  // namespace velkora
