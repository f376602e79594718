/*
 * Builds the per-level tables of extra words for both scenes and writes them under the content
 * folder. Build gathers the word list with its scores, filters and sorts it and puts it in a trie;
 * Table then runs the finder over the levels on several threads, trims the results through Capped
 * when scores exist and turns them into text with Entry. Table rows are addressed by level index,
 * so row order and blank rows carry meaning.
 */
#include "BonusBuilder.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <thread>
#include <unordered_map>

#include "AllowList.h"
#include "Dictionary.h"
#include "LevelList.h"
#include "StopList.h"
#include "WordCurator.h"
#include "WordTrie.h"
#include "content/Content.h"
#include "content/LevelGrammar.h"
#include "platform/Text.h"

namespace velkora::tools {
namespace {

namespace fs = std::filesystem;

// Writes beside the target and renames at the end, so a failed write leaves the previous table in
// place. Empty entries still get their newline, which keeps line i + 1 the row of level index i.
bool WriteLines(const fs::path& file, const std::vector<std::string>& lines, std::string* error) {
  fs::path tmp = file;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
    if (!out.flush()) {
      if (error) *error = file.string() + ": cannot be written";
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec && error) *error = file.string() + ": " + ec.message();
  return !ec;
}

}  // namespace

// Each word is followed by a comma, the last included: "ab" and "cd" give "ab,cd,", and no words
// give an empty string.
std::string BonusBuilder::Entry(const std::vector<std::u16string>& words) {
  std::string entry;
  for (const std::u16string& w : words) entry += text::ToUtf8(w) + ",";
  return entry;
}

std::vector<std::u16string> BonusBuilder::Capped(
    std::vector<std::u16string> words, const std::function<int(const std::u16string&)>& score,
    size_t cap) {
  if (words.size() <= cap) return words;
  std::vector<std::pair<int, std::u16string>> ranked;
  for (std::u16string& w : words) ranked.emplace_back(score(w), std::move(w));
  // With cap 2, (5, "abc"), (5, "ab") and (9, "abcd") rank as abcd, ab, abc; the first two stay
  // and the second sort returns them as ab, abcd.
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first > b.first;
    if (a.second.size() != b.second.size()) return a.second.size() < b.second.size();
    return a.second < b.second;
  });
  ranked.resize(cap);
  std::vector<std::u16string> out;
  for (auto& [s, w] : ranked) out.push_back(std::move(w));
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  return out;
}

std::vector<std::string> BonusBuilder::Table(const std::vector<Level>& levels,
                                             const BonusFinder& finder, unsigned threads,
                                             const Progress& progress,
                                             const std::function<int(const std::u16string&)>& score) {
  int last = -1;
  for (const Level& level : levels) last = std::max(last, level.index);
  // Sized before the threads start: a worker writes only the slot of the level it took, so no lock
  // is needed as long as no two levels share an index. Without levels, last stays -1 and the table
  // is empty.
  std::vector<std::string> table(static_cast<size_t>(last + 1));
  std::atomic<size_t> next{0}, done{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < levels.size();) {
      const Level& level = levels[i];
      std::vector<std::u16string> found =
          finder.Find(level.pieces, level.longest, level.issue.answers);
      table[level.index] = Entry(score ? Capped(std::move(found), score, kCap) : found);
      done.fetch_add(1);
    }
  };
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> pool;
  // Starts at 1 because one more worker follows below, either a further thread or the caller
  // itself: 4 threads make 3 here.
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  if (progress) {
    // The caller's thread reports; the pool does the work.
    pool.emplace_back(work);
    while (done.load() < levels.size()) {
      progress(done.load(), levels.size());
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    progress(done.load(), levels.size());
  } else {
    work();
  }
  // The workers hold table, next and done by reference, so they must all finish before the return.
  for (std::thread& t : pool) t.join();
  return table;
}

bool BonusBuilder::Build(const fs::path& dir, const Options& options, std::string* error) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    if (error) *error = dir.string() + ": not a folder";
    return false;
  }
  bool has_stoplist = false;
  const StopList stoplist = StopList::Load(dir / StopList::kFile, &has_stoplist, nullptr);
  std::vector<std::u16string> words;
  std::unordered_map<std::u16string, int> scores;
  std::vector<WordCurator::Word> common;
  if (WordCurator::Read(dir / WordCurator::kFile, common)) {
    for (WordCurator::Word& w : common) scores.emplace(w.text, w.score);
    // Answers added to the allow list since words.txt was made count as common too.
    AllowList allow = AllowList::Load(dir / "allow.txt", nullptr);
    // emplace leaves an existing key alone, so a word in both lists keeps its words.txt score.
    for (const AllowList::Entry& e : allow.Entries())
      scores.emplace(e.word, WordCurator::kAllowedScore);
  } else {
    Dictionary dictionary;
    if (!dictionary.LoadHunspell(options.dictionary, error)) return false;
    AllowList allow = AllowList::Load(dir / "allow.txt", nullptr);
    for (const AllowList::Entry& e : allow.Entries()) dictionary.Add(e.word);
    for (std::u16string& w : dictionary.SortedWords()) scores.emplace(std::move(w), 0);
  }
  for (const auto& [w, score] : scores) words.push_back(w);
  std::sort(words.begin(), words.end());
  // Nothing longer than the longest answer can be typed; nothing on the stoplist is offered.
  std::erase_if(words, [&](const std::u16string& w) {
    return w.size() < BonusFinder::kShortest || w.size() > content::kLongestFixedAnswer ||
           stoplist.ClassOf(w);
  });
  std::function<int(const std::u16string&)> score;
  // The lookup cannot miss, since the trie's words all come from scores; at would throw otherwise.
  // An empty common list leaves score null and the table uncapped.
  if (!common.empty()) score = [&scores](const std::u16string& w) { return scores.at(w); };
  WordTrie trie(words);
  BonusFinder finder(trie);

  content::Content c = content::Content::Load(dir);
  const bool show = options.progress && isatty(STDERR_FILENO);
  for (bool chalesh : {false, true}) {
    std::vector<Level> levels = LevelList::Playable(chalesh ? c.chalesh : c.game, chalesh);
    const char* name = chalesh ? "chalesh" : "game";
    Progress progress;
    if (show) {
      progress = [name](size_t done, size_t total) {
        std::fprintf(stderr, "\rbonus: %s %zu/%zu", name, done, total);
        if (done == total) std::fputc('\n', stderr);
      };
    }
    std::vector<std::string> table = Table(levels, finder, options.threads, progress, score);
    fs::create_directories(dir / name, ec);
    if (!WriteLines(dir / name / "bonus.txt", table, error)) return false;
  }
  return true;
}

}  // namespace velkora::tools
