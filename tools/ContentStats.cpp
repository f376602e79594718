#include "ContentStats.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "LevelList.h"
#include "content/Content.h"
#include "platform/Text.h"

namespace velkora::tools {
namespace {

void Histogram(std::ostream& out, const char* title, const std::map<size_t, int>& counts,
               const char* unit) {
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

}  // namespace

void ContentStats::Print(const std::filesystem::path& dir, bool per_level, std::ostream& out) {
  content::Content c = content::Content::Load(dir);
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
  }
}

}  // namespace velkora::tools
