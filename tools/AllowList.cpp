/*
 * Reads the allow list line by line into entries of word, reason and line number; a line it cannot
 * use is reported and skipped, and the rest still load.
 */
#include "AllowList.h"

#include "content/Content.h"
#include "platform/Text.h"

namespace velkora::tools {

AllowList AllowList::Load(const std::filesystem::path& file, std::vector<std::string>* problems) {
  AllowList list;
  std::string text;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return list;
  if (!content::Content::ReadText(file, text)) {
    if (problems) problems->push_back("cannot be read");
    return list;
  }
  int number = 0;
  for (const std::string& line : content::Content::BonusLines(text)) {
    // Counted before the blank-line check, so that reported numbers match the file.
    ++number;
    if (text::Trim(text::ToUtf16(line)).empty()) continue;
    size_t tab = line.find('\t');
    std::u16string word = text::ToUtf16(line.substr(0, tab));
    std::string reason = tab == std::string::npos ? std::string() : line.substr(tab + 1);
    // Covers both a line without a tab and a tab followed only by white space.
    if (text::Trim(text::ToUtf16(reason)).empty()) {
      if (problems)
        problems->push_back("line " + std::to_string(number) + ": no reason after a tab");
      continue;
    }
    // The word is stored as written, so white space around it is refused, not trimmed off.
    if (word.empty() || text::Trim(word) != word) {
      if (problems)
        problems->push_back("line " + std::to_string(number) +
                            ": word is empty or has white space around it");
      continue;
    }
    list.entries_.push_back({std::move(word), std::move(reason), number});
  }
  return list;
}

}  // namespace velkora::tools
