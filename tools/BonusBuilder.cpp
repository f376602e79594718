#include "BonusBuilder.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <thread>

#include "AllowList.h"
#include "Dictionary.h"
#include "LevelList.h"
#include "StopList.h"
#include "WordTrie.h"
#include "content/Content.h"
#include "content/LevelGrammar.h"
#include "platform/Text.h"

namespace velkora::tools {
namespace {

namespace fs = std::filesystem;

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

std::string BonusBuilder::Entry(const std::vector<std::u16string>& words) {
  std::string entry;
  for (const std::u16string& w : words) entry += text::ToUtf8(w) + ",";
  return entry;
}

std::vector<std::string> BonusBuilder::Table(const std::vector<Level>& levels,
                                             const BonusFinder& finder, unsigned threads,
                                             const Progress& progress) {
  int last = -1;
  for (const Level& level : levels) last = std::max(last, level.index);
  std::vector<std::string> table(static_cast<size_t>(last + 1));
  std::atomic<size_t> next{0}, done{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < levels.size();) {
      const Level& level = levels[i];
      table[level.index] = Entry(finder.Find(level.pieces, level.longest, level.issue.answers));
      done.fetch_add(1);
    }
  };
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> pool;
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
  for (std::thread& t : pool) t.join();
  return table;
}

bool BonusBuilder::Build(const fs::path& dir, const Options& options, std::string* error) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    if (error) *error = dir.string() + ": not a folder";
    return false;
  }
  Dictionary dictionary;
  if (!dictionary.LoadHunspell(options.dictionary, error)) return false;
  AllowList allow = AllowList::Load(dir / "allow.txt", nullptr);
  for (const AllowList::Entry& e : allow.Entries()) dictionary.Add(e.word);
  bool has_stoplist = false;
  const StopList stoplist = StopList::Load(dir / StopList::kFile, &has_stoplist, nullptr);
  std::vector<std::u16string> words = dictionary.SortedWords();
  // Nothing longer than the longest answer can be typed; nothing on the stoplist is offered.
  std::erase_if(words, [&](const std::u16string& w) {
    return w.size() < BonusFinder::kShortest || w.size() > content::kLongestFixedAnswer ||
           stoplist.ClassOf(w);
  });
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
    std::vector<std::string> table = Table(levels, finder, options.threads, progress);
    fs::create_directories(dir / name, ec);
    if (!WriteLines(dir / name / "bonus.txt", table, error)) return false;
  }
  return true;
}

}  // namespace velkora::tools
