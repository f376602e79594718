/*
 * Prints a plain-text summary of a content folder, first for the game scene and then for the
 * challenges. Print loads the content once and gathers two word sets that both scenes share:
 * proper names from the allow list and common words from the word list. It then walks each scene's
 * playable levels, counting into ordered maps that Histogram condenses to one spread apiece.
 * Blocks regroups the same levels by block to show how the figures move through the scene.
 */
#include "ContentStats.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "AllowList.h"
#include "ContentCheck.h"
#include "LevelList.h"
#include "content/Content.h"
#include "platform/Text.h"

namespace velkora::tools {
namespace {

// `counts` maps a value to how often it occurred; since the map is ordered, its first and last
// keys are the minimum and maximum. For {2:3, 4:1} the total is 10 over n = 4, giving min 2, mean
// 2.50, max 4.
void Histogram(std::ostream& out, const char* title, const std::map<size_t, int>& counts,
               const char* unit) {
  // An empty map has no first key to print, and its mean would be 0/0.
  if (counts.empty()) return;
  long long total = 0, n = 0;
  for (const auto& [value, times] : counts) {
    total += static_cast<long long>(value) * times;
    n += times;
  }
  char mean[32];
  std::snprintf(mean, sizeof mean, "%.2f", static_cast<double>(total) / static_cast<double>(n));
  out << "  " << title << ": min " << counts.begin()->first << ", mean " << mean << ", max "
      << counts.rbegin()->first << "\n   ";
  for (const auto& [value, times] : counts) out << " " << value << ":" << times;
  out << " (" << unit << ")\n";
}

// `format` must consume exactly one double; text beyond 31 characters is cut off.
std::string Fixed(double value, const char* format = "%.2f") {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

// Raw sums for one block, divided only when printed. `rare` and `names` count answers, so a word
// used in two levels counts twice.
struct BlockFigures {
  int levels = 0;
  size_t answers = 0, characters = 0, tiles = 0, rare = 0, names = 0;
};

// One line per block of 100: difficulty should rise from block to block.
void Blocks(std::ostream& out, const std::vector<Level>& levels, bool chalesh,
            const std::set<std::u16string>* common, const std::set<std::u16string>& names) {
  std::map<int, BlockFigures> blocks;
  for (const Level& level : levels) {
    // The first level of a block creates its zeroed entry, so a block without playable levels gets
    // no row. Index 104 falls under key 1, printed as block 2 (101-200).
    BlockFigures& b = blocks[level.index / content::SceneContent::kLevelsPerBlock];
    ++b.levels;
    b.answers += level.issue.answers.size();
    b.tiles += level.pieces.size();
    for (const std::u16string& a : level.issue.answers) {
      b.characters += a.size();
      b.names += names.contains(a);
      // Without a common-word list nothing is counted as rare. Proper names are excluded, so the
      // two percentages never cover the same answer.
      b.rare += common && !common->contains(a) && !names.contains(a);
    }
  }
  if (blocks.empty()) return;
  out << "  block (" << (chalesh ? "challenges" : "levels")
      << "): levels, answers per level, mean length, tiles per level, rare, proper names\n";
  for (const auto& [k, b] : blocks) {
    // At least 1, so that a block whose levels have no answers prints zeros instead of dividing by
    // zero. `b.levels` needs no such guard, because an entry exists only once a level was counted.
    const double answers = static_cast<double>(std::max<size_t>(b.answers, 1));
    const int from = k * content::SceneContent::kLevelsPerBlock + 1;
    out << "    " << k + 1 << " (" << from << "-" << from + content::SceneContent::kLevelsPerBlock - 1
        << "): " << b.levels << ", " << Fixed(static_cast<double>(b.answers) / b.levels) << ", "
        << Fixed(static_cast<double>(b.characters) / answers) << ", "
        << Fixed(static_cast<double>(b.tiles) / b.levels) << ", "
        << (common ? Fixed(100.0 * static_cast<double>(b.rare) / answers, "%.1f%%") : "-") << ", "
        << Fixed(100.0 * static_cast<double>(b.names) / answers, "%.1f%%") << "\n";
  }
}

}  // namespace

void ContentStats::Print(const std::filesystem::path& dir, bool per_level, std::ostream& out) {
  content::Content c = content::Content::Load(dir);
  std::set<std::u16string> names;
  const AllowList allow = AllowList::Load(dir / "allow.txt", nullptr);
  for (const AllowList::Entry& e : allow.Entries()) {
    if (ContentCheck::IsProperNameReason(e.reason)) names.insert(e.word);
  }
  std::set<std::u16string> common;
  std::string text;
  // Kept apart from the set itself: when the list cannot be read, the rare column shows "-" and
  // not 100%.
  const bool has_common = content::Content::ReadText(dir / kCommonWordsFile, text);
  for (const std::string& line : content::Content::BonusLines(text)) {
    std::u16string word = text::ToUtf16(line.substr(0, line.find('\t')));
    if (!word.empty() && word.front() != u'#') common.insert(std::move(word));
  }
  for (bool chalesh : {false, true}) {
    const content::SceneContent& scene = chalesh ? c.chalesh : c.game;
    std::vector<Level> levels = LevelList::Playable(scene, chalesh);
    const char* name = chalesh ? "challenges" : "levels";
    out << (chalesh ? "chalesh" : "game") << ": " << levels.size() << " " << name;
    if (!levels.empty())
      out << " (" << levels.front().index + 1 << " to " << levels.back().index + 1 << ")";
    out << "\n";
    std::map<size_t, int> answers, tiles, bonus, lengths;
    for (const Level& level : levels) {
      size_t words = 0;
      // The bonus table may be shorter than the scene; a level past its end is counted with 0
      // bonus words.
      if (static_cast<size_t>(level.index) < scene.bonus.size()) {
        words = content::BonusWords(text::ToUtf16(scene.bonus[level.index])).size();
      }
      ++answers[level.issue.answers.size()];
      ++tiles[level.pieces.size()];
      ++bonus[words];
      for (const std::u16string& a : level.issue.answers) ++lengths[a.size()];
      if (per_level) {
        out << "  " << level.index + 1 << " " << text::ToUtf8(level.issue.clue) << ": "
            << level.issue.answers.size() << " answers, " << level.pieces.size() << " tiles, "
            << words << " bonus words\n";
      }
    }
    Histogram(out, "answers per level", answers, "answers:levels");
    Histogram(out, "tiles per level", tiles, "tiles:levels");
    Histogram(out, "bonus words per level", bonus, "words:levels");
    Histogram(out, "answer lengths", lengths, "characters:answers");
    Blocks(out, levels, chalesh, has_common ? &common : nullptr, names);
  }
}

}  // namespace velkora::tools
