// A bonus table file: its lines (LF or CRLF) and the words of each entry.

#include <cstdint>

#include "Check.h"
#include "Strings.h"
#include "content/Content.h"
#include "content/LevelGrammar.h"
#include "platform/Text.h"

namespace {

using namespace velkora;
using fuzz::Require;

// What the lines must give back when joined by LF: CR LF read as LF, and the break
// (or the lone CR) that ends the text dropped.
std::string Expected(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  if (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzz::Bytes(data, size));
  const std::vector<std::string> lines = content::Content::BonusLines(text);
  const size_t breaks = fuzz::Count<char>(text, '\n');
  Require(lines.size() == breaks + (text.empty() || text.back() == '\n' ? 0 : 1),
          "one line per line break");
  Require(fuzz::Join(lines, '\n') == Expected(text), "lines joined give the text");

  for (const std::string& line : lines) {
    const std::u16string entry = text::ToUtf16(line);
    const std::vector<std::u16string> words = content::BonusWords(entry);
    const size_t commas = fuzz::Count<char16_t>(entry, u',');
    Require(words.size() == commas, "a word before every ','");
    if (commas > 0)
      Require(fuzz::Join(words, u',') == entry.substr(0, entry.rfind(u',')),
              "words untrimmed, in order");
  }
  return 0;
}
