// A progress list file of any bytes: its entries are single lines, each read as an
// index or refused, and the list saved again reads back the same.

#include <algorithm>
#include <cstdint>
#include <string>

#include "Check.h"
#include "Strings.h"
#include "puzzle/ListFile.h"

using namespace velkora;
using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::u16string> entries = ListFile::Decode(fuzz::Bytes(data, size));
  for (const std::u16string& entry : entries) {
    Require(entry.find_first_of(u"\r\n") == std::u16string::npos, "an entry is one line");
    for (size_t limit : {size_t{0}, size_t{1}, size_t{10}, size_t{1000}, size_t{1} << 40}) {
      const int index = ListFile::Index(entry, limit);
      if (index < 0) {
        Require(index == -1, "a refused index is -1");
        continue;
      }
      Require(static_cast<size_t>(index) < limit, "an index is below its limit");
      Require(entry.find_first_not_of(u"0123456789") == std::u16string::npos,
              "an index is all digits");
      const std::u16string digits =
          entry.substr(std::min(entry.find_first_not_of(u'0'), entry.size() - 1));
      std::u16string written;
      for (char c : std::to_string(index)) written.push_back(static_cast<char16_t>(c));
      Require(digits == written, "an index has the value of its digits");
    }
  }
  Require(ListFile::Decode(ListFile::Encode(entries)) == entries,
          "a list saved again reads back the same");
  return 0;
}
