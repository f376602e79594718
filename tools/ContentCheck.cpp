/*
 * Checks a content folder and collects what it finds as errors, warnings and notes. Run drives it
 * all: it first fills the shared word sets (dictionary, allow list, proper names, stoplist, common
 * words), because the level and bonus checks read them. Each scene then goes through its level,
 * repeat and bonus checks. The checks that need both scenes, unique clue texts and unused
 * allow-list entries, come last. Findings pile up in findings_, so one run reports many problems
 * instead of stopping at the first.
 */
#include "ContentCheck.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include "AllowList.h"
#include "AnswerGrid.h"
#include "LevelList.h"
#include "BonusBuilder.h"
#include "WordCurator.h"
#include "content/Content.h"
#include "content/LevelGrammar.h"
#include "platform/Text.h"

namespace velkora::tools {
namespace {

namespace fs = std::filesystem;

constexpr char16_t kZwnj = u'\u200C';
constexpr char16_t kArabicYeh = u'\u064A';
constexpr char16_t kArabicKaf = u'\u0643';

std::string Quote(const std::u16string& s) {
  return "\"" + text::ToUtf8(s) + "\"";
}

std::string CodePoint(char16_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return buf;
}

// True for an empty string as well, so callers test the length separately; the same holds for
// IsLowerHex.
bool IsLowerLetters(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool IsLowerHex(const std::string& s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The files of the layout that hold words, block numbers counted from 1. FixArabicLetters rewrites
// from this list and CheckUnknownFiles compares against it, so a new content file has to be added
// here or it is reported as unknown.
std::vector<fs::path> LayoutFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  for (int k = 1; k <= content::SceneContent::kBlockCount; ++k) {
    files.push_back(dir / "game" / ("level_" + std::to_string(k) + ".txt"));
  }
  files.push_back(dir / "game" / "bonus.txt");
  for (int k = 1; k <= content::Content::kChaleshBlockCount; ++k) {
    files.push_back(dir / "chalesh" / ("level_" + std::to_string(k) + ".txt"));
  }
  files.push_back(dir / "chalesh" / "bonus.txt");
  files.push_back(dir / "allow.txt");
  return files;
}

}  // namespace

ContentCheck::ContentCheck(fs::path dir, Options options)
    : dir_(std::move(dir)), options_(std::move(options)) {}

// Arabic yeh and kaf are left out of the list on purpose of the caller's order: CheckLetters tests
// for those two first and gives them their own message.
bool ContentCheck::IsPersianLetter(char16_t c) {
  static constexpr std::u16string_view kLetters =
      u"\u0622\u0627\u0628\u067E\u062A\u062B\u062C\u0686\u062D\u062E\u062F\u0630\u0631\u0632\u0698"
      u"\u0633"
      u"\u0634\u0635\u0636\u0637\u0638\u0639\u063A\u0641\u0642\u06A9\u06AF\u0644\u0645\u0646\u0648"
      u"\u0647"
      u"\u06CC\u0621\u0623\u0624\u0626";
  return kLetters.find(c) != std::u16string_view::npos;
}

// Warnings and notes do not count, so a folder with only those passes.
bool ContentCheck::HasErrors(const std::vector<Finding>& findings) {
  return std::any_of(findings.begin(), findings.end(),
                     [](const Finding& f) { return f.kind == Finding::Kind::kError; });
}

// Only the beginning is compared, so a reason such as "proper name, a city" counts too.
bool ContentCheck::IsProperNameReason(const std::string& reason) {
  return reason.starts_with("proper name");
}

// Returns the words a clue gives away, each once and in clue order, with guessed singulars added
// after their plurals. CheckClueWords compares the answers with this list.
std::vector<std::u16string> ContentCheck::ClueWords(const std::u16string& clue) {
  // Suffixes written after a ZWNJ and words too common to count as the clue's own.
  static const std::set<std::u16string> kSkip = {
      u"ها", u"های", u"هایی", u"ای", u"ام", u"ات", u"اش", u"مان", u"تان", u"شان", u"تر",
      u"ترین", u"ی", u"و", u"در", u"با", u"به", u"از", u"که", u"را", u"یا", u"تا", u"می",
      u"نمی", u"بی", u"هم", u"این", u"آن", u"برای", u"روی", u"توی", u"زیر",
      // the verbs of chunk clues ("… آغاز می‌شوند")
      u"شوند", u"یابند", u"کنند", u"دارند", u"هستند", u"اند"};
  std::u16string plain;
  bool quoted = false;
  for (char16_t ch : clue) {
    if (ch == u'«') quoted = true;
    if (!quoted) plain += ch == kZwnj || ch == u'،' ? u' ' : ch;
    if (ch == u'»') quoted = false, plain += u' ';
  }
  std::vector<std::u16string> words;
  // One-letter words are dropped along with those in kSkip, as they would match answers by
  // accident.
  auto add = [&](std::u16string w) {
    if (w.size() >= 2 && !kSkip.contains(w) &&
        std::find(words.begin(), words.end(), w) == words.end()) {
      words.push_back(std::move(w));
    }
  };
  for (std::u16string& w : text::Split(plain, u' ')) {
    const std::u16string word = w;
    add(w);
    // Plurals also add a likely singular beside the word itself: پرندگان loses its last three
    // letters and gains ه, giving پرنده, while حیوانات loses two and gives حیوان. The minimum
    // lengths keep short words that merely end in these letters whole. A wrong stem does little
    // harm, as it matters only if an answer matches it.
    if (word.size() >= 5 && word.ends_with(u"گان")) add(word.substr(0, word.size() - 3) + u"ه");
    if (word.size() >= 6 && (word.ends_with(u"ان") || word.ends_with(u"ات")))
      add(word.substr(0, word.size() - 2));
  }
  return words;
}

void ContentCheck::Error(const std::string& where, std::string text) {
  findings_.push_back({Finding::Kind::kError, where, std::move(text)});
}

void ContentCheck::Warning(const std::string& where, std::string text) {
  findings_.push_back({Finding::Kind::kWarning, where, std::move(text)});
}

std::vector<Finding> ContentCheck::Run() {
  findings_.clear();
  std::error_code ec;
  if (!fs::is_directory(dir_, ec)) {
    Error(dir_.string(), "not a folder");
    return findings_;
  }
  // Has to come before the load, so that the checks below see the rewritten text and not the old
  // letters.
  if (options_.fix) FixArabicLetters();

  std::vector<std::string> problems;
  content::Content c = content::Content::Load(dir_, &problems);
  for (const std::string& p : problems) Error("content", p);
  // A folder without settings.json is not held to the settings rules.
  if (fs::exists(dir_ / "settings.json", ec)) CheckSettings(c.settings);

  std::vector<std::string> allow_problems;
  AllowList allow = AllowList::Load(dir_ / "allow.txt", &allow_problems);
  for (const std::string& p : allow_problems) Error("allow.txt", p);

  std::string error;
  if (!dictionary_.LoadHunspell(options_.dictionary, &error)) {
    Error("dictionary", error);
  } else {
    for (const AllowList::Entry& e : allow.Entries()) {
      std::string where = "allow.txt: line " + std::to_string(e.line);
      // A name the dictionary has is listed all the same, to be counted as a name.
      if (dictionary_.Contains(e.word) && !IsProperNameReason(e.reason))
        Warning(where, Quote(e.word) + " is already in the dictionary");
      CheckLetters(where, e.word, false);
    }
  }
  // Filled even when the dictionary failed to load, because the bonus check and the count of
  // proper names depend on these sets too.
  for (const AllowList::Entry& e : allow.Entries()) {
    allowed_.insert(e.word);
    if (IsProperNameReason(e.reason)) proper_names_.insert(e.word);
  }
  bool has_stoplist = false;
  std::vector<std::string> stop_problems;
  stoplist_ = StopList::Load(dir_ / StopList::kFile, &has_stoplist, &stop_problems);
  for (const std::string& p : stop_problems) Error(StopList::kFile, p);
  if (!has_stoplist) {
    Warning(StopList::kFile, "is missing: answers and bonus words are not screened");
  }
  std::vector<WordCurator::Word> common;
  // Without words.txt common_words_ gets nothing, and that switches off the size and membership
  // tests in CheckBonus, in line with the uncapped table BonusBuilder makes for such a folder.
  if (WordCurator::Read(dir_ / WordCurator::kFile, common)) {
    for (WordCurator::Word& w : common) common_words_.insert(std::move(w.text));
  }
  CheckUnknownFiles();

  // Both level lists live outside the loop because all keeps pointers into them for
  // CheckClueTexts. A list must not grow or be reassigned once its levels have been added to all.
  std::vector<Level> scenes[2];
  std::vector<const Level*> all;
  for (bool chalesh : {false, true}) {
    const content::SceneContent& scene = chalesh ? c.chalesh : c.game;
    std::vector<Level>& levels = scenes[chalesh];
    levels = LevelList::Read(scene, chalesh);
    for (const Level& level : levels) CheckLevel(level);
    CheckAnswerRepeats(levels);
    CheckBonus(levels, scene.bonus, chalesh);
    for (const Level& level : levels) all.push_back(&level);
  }
  // Waits for both scenes, since a clue may not come back in the other scene either.
  CheckClueTexts(all);

  // used_answers_ is filled by CheckLevel, so this pass is right only after the levels of both
  // scenes have been checked.
  for (const AllowList::Entry& e : allow.Entries()) {
    if (!used_answers_.contains(e.word)) {
      Warning("allow.txt: line " + std::to_string(e.line),
              Quote(e.word) + " is no answer of any level");
    }
  }
  return findings_;
}

void ContentCheck::FixArabicLetters() {
  for (const fs::path& file : LayoutFiles(dir_)) {
    std::error_code ec;
    if (!fs::exists(file, ec)) continue;
    std::string raw;
    if (!content::Content::ReadText(file, raw)) continue;
    std::u16string s = text::ToUtf16(raw);
    size_t fixed = 0;
    // The replacement is one code unit for one, so nothing else in the text shifts. Counting the
    // changes lets an untouched file be skipped below without being rewritten.
    for (char16_t& ch : s) {
      if (ch == kArabicYeh) ch = u'\u06CC', ++fixed;
      if (ch == kArabicKaf) ch = u'\u06A9', ++fixed;
    }
    if (fixed == 0) continue;
    fs::path tmp = file;
    tmp += ".tmp";
    {
      // The new text goes to a temporary file first, so a failed write leaves the original as it
      // was. The braces close the stream before the rename.
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      out << text::ToUtf8(s);
      if (!out.flush()) {
        Error(fs::relative(file, dir_).string(), "cannot be rewritten");
        continue;
      }
    }
    fs::rename(tmp, file, ec);
    findings_.push_back({Finding::Kind::kNote, fs::relative(file, dir_).string(),
                         "rewrote " + std::to_string(fixed) + " Arabic letters as Persian ones"});
  }
}

void ContentCheck::CheckSettings(const content::Settings& s) {
  const std::string where = "settings.json";
  if (s.tapsell_key.size() != 70 || !IsLowerLetters(s.tapsell_key)) {
    Error(where, "tapsell_key must be 70 lowercase letters");
  }
  for (const auto& [name, zone] :
       {std::pair{"zone_video", &s.zone_video}, std::pair{"zone_auto", &s.zone_auto}}) {
    // The length test is what catches an empty zone, as IsLowerHex accepts one.
    if (zone->size() != 24 || !IsLowerHex(*zone))
      Error(where, std::string(name) + " must be 24 lowercase hex digits");
  }
  if (s.zone_video == s.zone_auto) Error(where, "zone_video and zone_auto must differ");
  if (s.products.size() != 5) Error(where, "products must list the five coin packs");
  std::set<std::string> ids;
  for (const content::Product& p : s.products) {
    if (p.id.empty()) Error(where, "a product has an empty id");
    if (p.type != 0 && p.type != 1) Error(where, "product " + p.id + ": type must be 0 or 1");
    // Empty ids go into the set as well, so a second empty one is also reported as a duplicate.
    if (!ids.insert(p.id).second) Error(where, "product " + p.id + " is listed twice");
  }
  if (s.version < 1) Error(where, "version must be 1 or more");
  if (s.web_timeout_seconds < 1) Error(where, "web_timeout_seconds must be 1 or more");
}

// Arabic yeh and kaf are errors in any text. With letters_only, used for answers and bonus words,
// other characters outside the Persian letters, ZWNJ and space are errors too; clues and
// allow-list words go without that test, so a clue may hold punctuation.
void ContentCheck::CheckLetters(const std::string& where, const std::u16string& word,
                                bool letters_only) {
  std::set<char16_t> seen;
  for (char16_t ch : word) {
    // Reports a bad character once per word, however often it occurs.
    if (!seen.insert(ch).second) continue;
    if (ch == kArabicYeh) {
      Error(where, Quote(word) + ": Arabic yeh (U+064A); write \u06CC (--fix)");
    } else if (ch == kArabicKaf) {
      Error(where, Quote(word) + ": Arabic kaf (U+0643); write \u06A9 (--fix)");
    } else if (letters_only && !IsPersianLetter(ch) && ch != kZwnj && ch != u' ') {
      Error(where, Quote(word) + ": character " + CodePoint(ch) +
                       " is not a Persian letter, ZWNJ or space");
    }
  }
  // A ZWNJ separates two letters; at either end it is invisible, yet it still counts as a
  // character when words are compared or measured.
  if (letters_only && !word.empty() && (word.front() == kZwnj || word.back() == kZwnj)) {
    Error(where, Quote(word) + ": starts or ends with a ZWNJ");
  }
}

// Tests the structure first and returns early when a level has no usable text, because the later
// checks would only repeat the same fault in other words. The answer loop judges answers one by
// one; what follows it judges them together.
void ContentCheck::CheckLevel(const Level& level) {
  const std::string where = level.Where();
  if (level.beyond) {
    Error(where,
          "is past the 100 levels of its block; no level index reaches it (a ':' too many?)");
    return;
  }
  if (level.empty) {
    Error(where, "is empty (a ':' too many, or one at the end of the block?)");
    return;
  }
  // Element 0 is the clue and the answers start at 1, so a level with a single element has a clue
  // and nothing to solve.
  if (level.elements.size() < 2) {
    Error(where, "has no ',' and so no answers: " + Quote(text::Trim(level.elements.front())));
    return;
  }
  if (level.issue.clue.empty()) Error(where, "has an empty clue");
  CheckLetters(where + ": clue", level.issue.clue, false);
  // The ezafe after a silent ه is written one way throughout: ـهٔ, which the shaper keeps.
  for (std::u16string_view other : {u"\u0647\u200C\u06CC ", u"\u0647 \u06CC "}) {
    // Both patterns end in a space; the one added here lets them match at the very end of the clue
    // too.
    if ((level.issue.clue + u" ").find(other) != std::u16string::npos) {
      Error(where + ": clue", Quote(level.issue.clue) + ": write the ezafe after a silent \u0647 as \u0647\u0654");
      break;
    }
  }

  std::set<std::u16string> seen;
  // Goes through the raw elements rather than issue.answers, so that each stray comma can be
  // reported.
  for (size_t i = 1; i < level.elements.size(); ++i) {
    std::u16string answer = text::Trim(level.elements[i]);
    if (answer.empty()) {
      Error(where, "has an empty answer (a ',' too many?)");
      continue;
    }
    // The comparison is made after trimming, so two answers that differ only in outer spaces are
    // the same. A repeat skips the remaining tests, which have already run for its first
    // occurrence.
    if (!seen.insert(answer).second) {
      Error(where, Quote(answer) + " is given twice");
      continue;
    }
    // Noted before the tests below, so an answer with errors still counts as using its allow-list
    // entry.
    used_answers_.insert(answer);
    // Counts UTF-16 units, so a ZWNJ or an inner space counts like a letter. By the limits in the
    // messages, 10 characters pass, 11 draw a warning and 13 an error.
    const size_t length = answer.size();
    if (length < kShortestAnswer || length > content::kLongestFixedAnswer) {
      Error(where,
            Quote(answer) + " has " + std::to_string(length) + " characters; answers have 2 to 12");
    } else if (length > kWarnLongerThan) {
      Warning(where, Quote(answer) + " has " + std::to_string(length) + " characters (over 10)");
    }
    // The split depends on the level index and the scene, so moving an answer to another level can
    // change its tiles and the outcome here.
    for (const std::u16string& piece : content::Pieces(answer, level.index, level.chalesh)) {
      if (piece.size() > kLongestPiece) {
        Error(where,
              Quote(answer) + " gives the piece " + Quote(piece) + " of more than 5 characters");
      }
    }
    CheckLetters(where, answer, true);
    // Without the size test, a dictionary that could not be read would turn each answer outside
    // the allow list into an error, burying the one that matters.
    if (dictionary_.Size() > 0 && !dictionary_.Contains(answer) && !allowed_.contains(answer)) {
      Error(where, Quote(answer) + " is neither in the dictionary nor in allow.txt");
    }
  }
  if (level.issue.answers.empty()) return;
  CheckClueWords(level);
  CheckAnswersInsideAnswers(level);
  int names = 0;
  for (const std::u16string& answer : level.issue.answers) {
    if (const std::string* why = stoplist_.ClassOf(answer)) {
      Error(where, Quote(answer) + " is on the stoplist (" + *why + ")");
    }
    // Adds 1 for a proper name and 0 otherwise.
    names += proper_names_.contains(answer);
    // Applies to the main scene only, and compares the index counted from 0.
    if (!level.chalesh && level.index < kNoSingleTileBelow &&
        content::Pieces(answer, level.index, false).size() == 1) {
      Warning(where, Quote(answer) + " is a single tile; the first levels teach joining tiles");
    }
  }
  if (names > kMaxProperNames) {
    Warning(where, "has " + std::to_string(names) + " proper names; at most " +
                       std::to_string(kMaxProperNames) + " read well");
  }
  if (level.pieces.size() > static_cast<size_t>(kMaxTiles)) {
    Error(where, "gives " + std::to_string(level.pieces.size()) + " tiles; the board holds 30");
  }
  int lines = AnswerGrid::Lines(level.issue.answers);
  if (lines > AnswerGrid::kMaxLines) {
    Error(where, "needs " + std::to_string(lines) + " lines of answers; the grid has 6");
  }
}

// "سر سفره" cannot ask for سفره: the clue would give the answer away.
void ContentCheck::CheckClueWords(const Level& level) {
  // The three tests run from the clearest give-away to the faintest, and each answer gets at most
  // one finding, the first that applies.
  const std::vector<std::u16string> clue_words = ClueWords(level.issue.clue);
  auto is_clue_word = [&](const std::u16string& w) {
    return std::find(clue_words.begin(), clue_words.end(), w) != clue_words.end();
  };
  for (const std::u16string& answer : level.issue.answers) {
    std::u16string spaced = answer;
    std::replace(spaced.begin(), spaced.end(), kZwnj, u' ');
    std::vector<std::u16string> parts = text::Split(spaced, u' ');
    auto repeated = std::find_if(parts.begin(), parts.end(), is_clue_word);
    if (repeated != parts.end()) {
      Error(level.Where(), Quote(answer) + " repeats the clue's word " + Quote(*repeated));
      continue;
    }
    // چرخ in "اجزای دوچرخه", سنگ in "چیزهای سنگین".
    auto inside = std::find_if(clue_words.begin(), clue_words.end(), [&](const std::u16string& w) {
      // Two-letter answers are left out because they turn up inside unrelated words. چرخ has three
      // letters and lies within the six of دوچرخه, so it is reported.
      return answer.size() >= 3 && w.size() > answer.size() && w.find(answer) != w.npos;
    });
    if (inside != clue_words.end()) {
      Error(level.Where(), Quote(answer) + " is inside the clue's word " + Quote(*inside));
      continue;
    }
    // آب in آبشار under "منابع آب": a hint more than a give-away, so only warned.
    auto holds = std::find_if(clue_words.begin(), clue_words.end(), [&](const std::u16string& w) {
      // The reverse direction: clue words of two characters are passed over, while چرخ in the clue
      // and دوچرخه as the answer give a warning.
      return w.size() >= 3 && answer.size() > w.size() && answer.find(w) != answer.npos;
    });
    if (holds != clue_words.end()) {
      Warning(level.Where(), Quote(answer) + " holds the clue's word " + Quote(*holds));
    }
  }
}

// A shorter answer spelt by the first tiles of a longer one, or a tile that is an
// answer by itself, lets one find give away another.
void ContentCheck::CheckAnswersInsideAnswers(const Level& level) {
  const auto& answers = level.issue.answers;
  for (const std::u16string& longer : answers) {
    std::vector<std::u16string> pieces = content::Pieces(longer, level.index, level.chalesh);
    for (const std::u16string& shorter : answers) {
      // Only a strictly shorter answer can lie inside another; this also skips comparing an answer
      // with itself.
      if (shorter.size() >= longer.size()) continue;
      std::u16string start;
      bool in_pieces = false;
      for (const std::u16string& piece : pieces) {
        start += piece;
        // Adds tiles until they are at least as long as the shorter answer, then asks for an exact
        // match. With tiles "ab" and "cde", the answer "ab" ends on a tile edge and is an error;
        // "abc" meets "abcde", does not match and is left to the milder substring warning.
        if (start.size() >= shorter.size()) {
          in_pieces = start == shorter;
          break;
        }
      }
      if (in_pieces) {
        Error(level.Where(), Quote(shorter) + " is spelt by the first tiles of " + Quote(longer));
      } else if (longer.find(shorter) != std::u16string::npos) {
        Warning(level.Where(), Quote(shorter) + " is inside " + Quote(longer));
      }
    }
    for (size_t i = 1; i < pieces.size(); ++i) {  // the first tile is the case above
      // Such a tile can be an error here and, as a substring, a warning above.
      if (std::find(answers.begin(), answers.end(), pieces[i]) != answers.end()) {
        Error(level.Where(), "the tile " + Quote(pieces[i]) + " of " + Quote(longer) +
                                 " is an answer by itself");
      }
    }
  }
}

// Every clue text once in the whole set: a theme that comes back gets a clue of its own.
void ContentCheck::CheckClueTexts(const std::vector<const Level*>& levels) {
  std::map<std::u16string, const Level*> first;
  for (const Level* level : levels) {
    if (level->empty || level->beyond || level->issue.clue.empty()) continue;
    // emplace keeps the first level with a clue, so each later repeat names that one. The texts
    // must match exactly; a difference in spacing makes them two clues.
    auto [it, inserted] = first.emplace(level->issue.clue, level);
    if (!inserted) {
      Error(level->Where(), "the clue " + Quote(level->issue.clue) + " is already the clue of " +
                                (it->second->chalesh ? "challenge " : "level ") +
                                std::to_string(it->second->index + 1));
    }
  }
}

// A player who has just typed an answer should not meet it again soon.
void ContentCheck::CheckAnswerRepeats(const std::vector<Level>& levels) {
  std::map<std::u16string, const Level*> last;
  for (const Level& level : levels) {
    if (level.empty || level.beyond) continue;
    for (const std::u16string& answer : level.issue.answers) {
      auto it = last.find(answer);
      // Relies on levels coming in rising index order, as a negative difference would also count
      // as near. If the distance were 10, indexes 4 and 13 would warn and 4 and 14 would not.
      if (it != last.end() && level.index - it->second->index < kAnswerRepeatDistance) {
        Warning(level.Where(), Quote(answer) + " was an answer of " +
                                   (level.chalesh ? "challenge " : "level ") +
                                   std::to_string(it->second->index + 1) + ", fewer than " +
                                   std::to_string(kAnswerRepeatDistance) + " before");
      }
      // Overwritten on each use, so the gap is measured from the latest level with the answer and
      // not from the first.
      last[answer] = &level;
    }
  }
}

// Entry i of the table belongs to level index i. The levels serve to spot entries without a level
// and words that are already answers.
void ContentCheck::CheckBonus(const std::vector<Level>& levels,
                              const std::vector<std::string>& table, bool chalesh) {
  const std::string file = chalesh ? "chalesh/bonus.txt" : "game/bonus.txt";
  const size_t capacity = static_cast<size_t>(chalesh ? content::Content::kChaleshBlockCount
                                                      : content::SceneContent::kBlockCount) *
                          content::SceneContent::kLevelsPerBlock;
  std::map<int, const Level*> by_index;
  for (const Level& level : levels) {
    if (!level.empty && !level.beyond) by_index[level.index] = &level;
  }
  for (size_t i = 0; i < table.size(); ++i) {
    std::u16string entry = text::ToUtf16(table[i]);
    // A blank line is normal: it keeps the numbering for levels without text or without bonus
    // words.
    if (entry.empty()) continue;
    const std::string where = file + ": line " + std::to_string(i + 1);
    if (i >= capacity) {
      Error(where, "is past the last level the scene can hold");
      continue;
    }
    if (entry.back() != u',') Error(where, "does not end with ','; its last word would be lost");
    auto level = by_index.find(static_cast<int>(i));
    // Only a warning, and the words are still checked; the comparison with answers is then
    // skipped, as there is no level to compare with.
    if (level == by_index.end()) Warning(where, "is the entry of a level that has no text");
    std::set<std::u16string> seen;
    if (!common_words_.empty() && content::BonusWords(entry).size() > BonusBuilder::kCap) {
      Error(where, "has more than " + std::to_string(BonusBuilder::kCap) + " words (run bonus)");
    }
    for (const std::u16string& word : content::BonusWords(entry)) {
      if (word.empty()) {
        Error(where, "has an empty word (',,')");
        continue;
      }
      CheckLetters(where, word, true);
      if (!seen.insert(word).second) Warning(where, Quote(word) + " is listed twice");
      // The stoplist is asked first, so a banned word gets that message alone, even if it is
      // missing from words.txt too. Words on the allow list pass the second test because
      // BonusBuilder adds them to the common ones.
      if (const std::string* why = stoplist_.ClassOf(word)) {
        Error(where, Quote(word) + " is on the stoplist (" + *why + ")");
      } else if (!common_words_.empty() && !common_words_.contains(word) &&
                 !allowed_.contains(word)) {
        Error(where, Quote(word) + " is not in words.txt (run bonus)");
      }
      if (level != by_index.end()) {
        const auto& answers = level->second->issue.answers;
        if (std::find(answers.begin(), answers.end(), word) != answers.end()) {
          Error(where, Quote(word) + " is an answer of " + level->second->Where());
        }
      }
    }
  }
}

void ContentCheck::CheckUnknownFiles() {
  std::vector<fs::path> known = LayoutFiles(dir_);
  for (const char* folder : {"game", "chalesh"}) {
    std::error_code ec;
    if (!fs::is_directory(dir_ / folder, ec)) continue;
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir_ / folder, ec)) {
      // The iterator's paths start with the folder it was given, so they have the same form as
      // those from LayoutFiles and compare equal. A bonus.txt.tmp left by a failed write shows up
      // here.
      if (std::find(known.begin(), known.end(), e.path()) == known.end()) {
        names.push_back(std::string(folder) + "/" + e.path().filename().string());
      }
    }
    // Directory order is unspecified; sorting gives the same report on each run.
    std::sort(names.begin(), names.end());
    for (const std::string& n : names)
      Warning(n, "is not part of the content layout and is not read");
  }
}

}  // namespace velkora::tools
