/*
 * Holds the known words in a hash set, filled from a hunspell file or one at a time, and hands
 * them out sorted for callers that need order.
 */
#include "Dictionary.h"

#include <algorithm>

#include "content/Content.h"
#include "platform/Text.h"

namespace velkora::tools {

bool Dictionary::LoadHunspell(const std::filesystem::path& file, std::string* error) {
  std::string text;
  if (!content::Content::ReadText(file, text)) {
    if (error) *error = file.string() + ": cannot be read";
    return false;
  }
  bool first = true;
  for (std::string& line : content::Content::BonusLines(text)) {
    if (size_t slash = line.find('/'); slash != std::string::npos) line.resize(slash);
    std::u16string word = text::Trim(text::ToUtf16(line));
    long long count = 0;
    // The first line of a .dic file is the number of entries.
    if (first && text::ParseInt(line, count)) {
      first = false;
      continue;
    }
    first = false;
    if (!word.empty()) words_.insert(std::move(word));
  }
  return true;
}

void Dictionary::Add(std::u16string word) {
  words_.insert(std::move(word));
}

bool Dictionary::Contains(std::u16string_view word) const {
  return words_.contains(std::u16string(word));
}

std::vector<std::u16string> Dictionary::SortedWords() const {
  std::vector<std::u16string> out(words_.begin(), words_.end());
  // The hash set has no order of its own, while WordCurator::Curate runs a binary search over what
  // it builds from this list.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace velkora::tools
