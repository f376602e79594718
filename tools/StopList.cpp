/*
 * Loads the list of barred words with the class of each, and looks words up in it. Load validates
 * line by line, keeping good entries and reporting bad ones, so one malformed line does not cost
 * the rest.
 */
#include "StopList.h"

#include <array>
#include <string_view>

#include "content/Content.h"
#include "platform/Text.h"

namespace velkora::tools {

bool StopList::KnownClass(const std::string& name) {
  static constexpr std::array<std::string_view, 7> kClasses = {
      "vulgar", "sexual", "insult", "slur", "alcohol", "drug", "gambling"};
  for (std::string_view c : kClasses) {
    if (name == c) return true;
  }
  return false;
}

// `found` is written unconditionally and must not be null, while `problems` may be. A file that
// exists but cannot be read leaves `found` true and reports a problem.
StopList StopList::Load(const std::filesystem::path& file, bool* found,
                        std::vector<std::string>* problems) {
  StopList list;
  std::error_code ec;
  *found = std::filesystem::exists(file, ec);
  if (!*found) return list;
  std::string text;
  if (!content::Content::ReadText(file, text)) {
    if (problems) problems->push_back("cannot be read");
    return list;
  }
  int number = 0;
  for (const std::string& line : content::Content::BonusLines(text)) {
    ++number;
    if (line.empty() || line.front() == '#') continue;
    const std::string at = "line " + std::to_string(number) + ": ";
    size_t tab = line.find('\t');
    std::u16string word = text::ToUtf16(line.substr(0, tab));
    // A line without a tab gets an empty class, which KnownClass refuses, so it is reported below.
    std::string why = tab == std::string::npos ? std::string() : line.substr(tab + 1);
    if (word.empty() || text::Trim(word) != word) {
      if (problems) problems->push_back(at + "word is empty or has white space around it");
    } else if (!KnownClass(why)) {
      if (problems)
        problems->push_back(at + "class \"" + why +
                            "\" is none of vulgar, sexual, insult, slur, alcohol, drug, gambling");
    } else {
      // When a word is listed twice, the later class wins.
      list.words_[std::move(word)] = std::move(why);
    }
  }
  return list;
}

const std::string* StopList::ClassOf(const std::u16string& word) const {
  auto it = words_.find(word);
  return it == words_.end() ? nullptr : &it->second;
}

}  // namespace velkora::tools
