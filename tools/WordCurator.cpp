#include "WordCurator.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <set>

#include "ContentCheck.h"
#include "content/Content.h"
#include "platform/Text.h"

namespace velkora::tools {
namespace {

constexpr char16_t kZwnj = u'\u200C';
constexpr char16_t kHeh = u'\u0647';
constexpr char16_t kHamzaAbove = u'\u0654';

// Two-letter words a player would type; the rest of that length are names, letters
// or clipped forms.
const std::set<std::u16string>& CommonShortWords() {
  static const std::set<std::u16string> words = {
      u"آب", u"دو", u"سر", u"در", u"بر", u"پا", u"مو", u"نو", u"بد", u"گل", u"دل", u"تب",
      u"تن", u"جا", u"چه", u"که", u"نه", u"او", u"ما", u"شب", u"کم", u"من", u"تو", u"از",
      u"با", u"به", u"رو", u"زن", u"مه", u"نی", u"یخ", u"پر", u"جو", u"دم", u"دی", u"صد",
      u"نم", u"ده", u"بز", u"خر", u"گز", u"سد", u"سم", u"لب", u"کو", u"یا", u"تا", u"بس",
      u"هر", u"جز", u"پس", u"کی", u"سگ", u"مس", u"نخ", u"رگ", u"کر", u"کف", u"گچ", u"رز",
      u"زر", u"خط", u"قد", u"حس", u"حق", u"غم", u"شک", u"دف", u"سن", u"خم", u"شن", u"فن",
      u"تک", u"کج", u"شل", u"نر", u"چپ", u"بو", u"رد", u"سو", u"شش"};
  return words;
}

// Comparatives the standard writes joined.
const std::set<std::u16string>& JoinedComparatives() {
  static const std::set<std::u16string> words = {u"بهتر",   u"بیشتر",   u"کمتر",
                                                 u"مهتر",   u"کهتر",    u"بهترین",
                                                 u"بیشترین", u"کمترین", u"مهترین"};
  return words;
}

// Letters that do not join the next one: after them a ZWNJ changes nothing on screen.
bool JoinsNext(char16_t c) {
  return std::u16string_view(u"\u0622\u0627\u0623\u062F\u0630\u0631\u0632\u0698\u0648").find(c) ==
         std::u16string_view::npos;
}

bool EndsWith(const std::u16string& s, std::u16string_view end) {
  return s.size() > end.size() && std::u16string_view(s).substr(s.size() - end.size()) == end;
}

std::u16string WithoutZwnj(std::u16string s) {
  std::erase(s, kZwnj);
  return s;
}

// Forms whose stem the second list inflects: a productive stem is one in use.
constexpr std::array<std::u16string_view, 20> kInflections = {
    u"ها", u"های", u"ی",  u"ان", u"ش",  u"م",   u"ت",    u"مان",  u"تان", u"شان",
    u"ای", u"ام",  u"اش", u"تر", u"ترین", u"هایش", u"هایم", u"یم", u"ید",  u"ند"};

// Clitics and endings that after a ZWNJ mark a rare inflection (کتاب‌هایمان, رفته‌اند).
constexpr std::array<std::u16string_view, 16> kRareAfterZwnj = {
    u"هایمان", u"هایتان", u"هایشان", u"هایم", u"هایت", u"هایش", u"هایی", u"ترین",
    u"تری",    u"است",    u"ام",     u"ای",   u"ایم",  u"اید",  u"اند",  u"ایی"};

// What the standard writes after a ZWNJ when it follows a silent ه.
constexpr std::array<std::u16string_view, 10> kAfterSilentHeh = {
    u"ها", u"های", u"هایی", u"ای", u"ام", u"ات", u"اش", u"مان", u"تان", u"شان"};

}  // namespace

WordCurator::WordCurator(const Dictionary& dictionary, const Dictionary& second,
                         const StopList& stoplist)
    : dictionary_(dictionary), second_(second), stoplist_(stoplist) {}

bool WordCurator::InSecond(const std::u16string& word) const {
  return second_.Contains(WithoutZwnj(word));
}

bool WordCurator::Known(const std::u16string& word) const {
  return dictionary_.Contains(word) || InSecond(word);
}

std::string WordCurator::Rejects(const std::u16string& w) const {
  for (char16_t c : w) {
    if (!ContentCheck::IsPersianLetter(c) && c != kZwnj) return "not Persian letters";
  }
  if (w.size() < 2 || w.size() > static_cast<size_t>(content::kLongestFixedAnswer))
    return "length";
  if (w.front() == kZwnj || w.back() == kZwnj) return "edge zwnj";
  if (stoplist_.ClassOf(w)) return "stoplist";
  // An inflection of a stoplist word (آبجوها) is as bad as the word; verb endings
  // are left out, since مست + ند is مستند.
  for (std::u16string_view ending : {u"ها", u"های", u"ی", u"ان", u"ای", u"ش", u"م", u"ت", u"مان",
                                     u"تان", u"شان", u"اش", u"ام"}) {
    if (!EndsWith(w, ending)) continue;
    std::u16string stem = w.substr(0, w.size() - std::u16string_view(ending).size());
    if (!stem.empty() && stem.back() == kZwnj) stem.pop_back();
    if (stem.size() >= 3 && stoplist_.ClassOf(stem)) return "stoplist";
  }
  if (w.size() == 2 && !CommonShortWords().contains(w)) return "rare two-letter word";
  // می and نمی before a verb take a ZWNJ: میتواند is می‌تواند.
  for (std::u16string_view prefix : {std::u16string_view(u"نمی"), std::u16string_view(u"می")}) {
    if (w.starts_with(prefix) && w.size() > prefix.size() && w[prefix.size()] != kZwnj &&
        dictionary_.Contains(std::u16string(prefix) + kZwnj + w.substr(prefix.size()))) {
      return "zwnj after mi";
    }
  }
  if (w.starts_with(u"نمی\u200C")) return "rare inflection";
  // A suffix glued to a silent ه: مدرسهمان is مدرسه‌مان.
  for (std::u16string_view suffix : kAfterSilentHeh) {
    if (!EndsWith(w, suffix)) continue;
    std::u16string stem = w.substr(0, w.size() - suffix.size());
    if (stem.size() >= 3 && stem.back() == kHeh && Known(stem)) return "zwnj after silent heh";
  }
  // The plural ها glued to a letter that joins: کتابها is کتاب‌ها.
  for (std::u16string_view suffix : {u"ها", u"های", u"هایی"}) {
    if (!EndsWith(w, suffix)) continue;
    std::u16string stem = w.substr(0, w.size() - std::u16string_view(suffix).size());
    if (stem.size() >= 3 && JoinsNext(stem.back()) && dictionary_.Contains(stem))
      return "zwnj before ha";
  }
  // A ZWNJ after a letter that does not join is a second spelling of the joined word.
  for (size_t i = 1; i < w.size(); ++i) {
    if (w[i] == kZwnj && !JoinsNext(w[i - 1]) && Known(WithoutZwnj(w))) return "double spelling";
  }
  if (WithoutZwnj(w).find(u"ترتر") != std::u16string::npos) return "rare inflection";
  // Comparatives glued to a letter that joins (بزرگتر is بزرگ‌تر); the rest are
  // inflections, not the lemmas a player types.
  for (std::u16string_view suffix : {u"تر", u"ترین"}) {
    if (!EndsWith(w, suffix) || JoinedComparatives().contains(w)) continue;
    std::u16string stem = w.substr(0, w.size() - std::u16string_view(suffix).size());
    if (!stem.empty() && stem.back() == kZwnj) stem.pop_back();
    if (stem.size() < 2 || !dictionary_.Contains(stem)) continue;
    return JoinsNext(stem.back()) && w[stem.size()] != kZwnj ? "zwnj before tar" : "rare inflection";
  }
  // A possessive form much rarer than its noun (آبش beside آب).
  for (std::u16string_view clitic : {u"ش", u"م", u"ت", u"مان", u"تان", u"شان"}) {
    if (!EndsWith(w, clitic)) continue;
    std::u16string stem = w.substr(0, w.size() - std::u16string_view(clitic).size());
    if (stem.size() >= 2 && dictionary_.Contains(stem) && Score(w) * 3 < Score(stem))
      return "rare inflection";
  }
  if (size_t z = w.rfind(kZwnj); z != std::u16string::npos) {
    std::u16string_view tail = std::u16string_view(w).substr(z + 1);
    for (std::u16string_view rare : kRareAfterZwnj) {
      if (tail == rare) return "rare inflection";
    }
  }
  if (!InSecond(w)) return "not in the second list";
  if (Score(w) < kMinScore) return "rare";
  return {};
}

int WordCurator::Score(const std::u16string& word) const {
  const std::u16string plain = WithoutZwnj(word);
  if (plain.back() == kHeh && second_.Contains(plain + kHamzaAbove))
    return static_cast<int>(kInflections.size()) - 5;
  int score = 0;
  for (std::u16string_view ending : kInflections) score += second_.Contains(plain + std::u16string(ending));
  return score;
}

std::vector<WordCurator::Word> WordCurator::Curate(const std::vector<std::u16string>& allowed) const {
  std::vector<Word> out;
  for (const std::u16string& w : dictionary_.SortedWords()) {
    if (Rejects(w).empty()) out.push_back({w, Score(w)});
  }
  // Author-vetted answers (names, compounds) are words, unless the stoplist says no.
  for (const std::u16string& w : allowed) {
    if (stoplist_.ClassOf(w) || w.size() < 2) continue;
    auto it = std::lower_bound(out.begin(), out.end(), w,
                               [](const Word& a, const std::u16string& b) { return a.text < b; });
    if (it == out.end() || it->text != w) out.insert(it, {w, kAllowedScore});
  }
  return out;
}

bool WordCurator::Write(const std::filesystem::path& file, const std::vector<Word>& words,
                        std::string* error) {
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << "# The common words bonus tables are built from: word<TAB>score (how common; see\n"
           "# docs/content.md). Generated by `velkora-content words`; do not edit by hand.\n";
    for (const Word& w : words) out << text::ToUtf8(w.text) << '\t' << w.score << '\n';
    if (!out.flush()) {
      if (error) *error = file.string() + ": cannot be written";
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec && error) *error = file.string() + ": " + ec.message();
  return !ec;
}

bool WordCurator::Read(const std::filesystem::path& file, std::vector<Word>& words) {
  std::string text;
  if (!content::Content::ReadText(file, text)) return false;
  words.clear();
  for (const std::string& line : content::Content::BonusLines(text)) {
    if (line.empty() || line.front() == '#') continue;
    size_t tab = line.find('\t');
    long long score = 0;
    if (tab == std::string::npos || !text::ParseInt(line.substr(tab + 1), score)) continue;
    words.push_back({text::ToUtf16(line.substr(0, tab)), static_cast<int>(score)});
  }
  return true;
}

}  // namespace velkora::tools
