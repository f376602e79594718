/*
 * Loads a content folder into memory: the level blocks and bonus tables of two scenes, plus the
 * settings. Load goes through the scenes in turn and then settings.json, and every file's bytes
 * come in through ReadText, which decides what counts as readable. Faults never stop a load; they
 * become lines in `problems` or `notes`, either of which may be null. DefaultDir picks the folder
 * separately and does not load it.
 */
#include "content/Content.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace velkora::content {
namespace {

namespace fs = std::filesystem;

// Missing is fine (empty); present but unreadable is worth a line.
std::string ReadOptional(const fs::path& file, std::vector<std::string>* problems) {
  std::string text;
  std::error_code ec;
  // The error_code overload does not throw; a path that cannot be examined counts as missing.
  if (!fs::exists(file, ec)) return text;
  if (!Content::ReadText(file, text) && problems)
    problems->push_back(file.string() + ": cannot be read (not a regular file of at most " +
                        std::to_string(Content::kFileLimit) + " bytes, or unreadable)");
  return text;
}

SceneContent LoadScene(const fs::path& dir, int blocks, std::vector<std::string>* problems,
                       std::vector<std::string>* notes) {
  SceneContent scene;
  for (int k = 0; k < blocks; ++k) {
    // File names count from 1 and blocks from 0, so k = 0 reads level_1.txt. Blocks from `blocks`
    // on are left as empty strings.
    scene.blocks[k] = ReadOptional(dir / ("level_" + std::to_string(k + 1) + ".txt"), problems);
  }
  const fs::path bonus = dir / "bonus.txt";
  std::error_code ec;
  if (!fs::exists(bonus, ec) && notes) notes->push_back(bonus.string() + ": missing");
  scene.bonus = Content::BonusLines(ReadOptional(bonus, problems));
  return scene;
}

// A "game" subfolder is the test, so an unrelated folder that happens to be called content is
// passed over.
bool HasContent(const fs::path& dir) {
  std::error_code ec;
  return !dir.empty() && fs::is_directory(dir / "game", ec);
}

}  // namespace

bool Content::ReadText(const fs::path& file, std::string& out) {
  // Checked before opening: a folder or a device in a content file's place reads as
  // nothing instead of failing the stream, and a huge file is never read.
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  const auto size = fs::file_size(file, ec);
  if (ec || size > kFileLimit) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  // Left in, the mark's three bytes would become part of the first clue or the first bonus line.
  if (out.starts_with("\xEF\xBB\xBF")) out.erase(0, 3);
  return true;
}

std::vector<std::string> Content::BonusLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // A line's position is its level index, so blank lines must be kept: "a\r\n\nb\n" gives "a", ""
  // and "b", with b still at index 2. After the final break `start` equals the size and the loop
  // ends, adding no entry.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line without a break runs to the end of the text.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

Content Content::Load(const fs::path& dir, std::vector<std::string>* problems,
                      std::vector<std::string>* notes) {
  Content c;
  c.game = LoadScene(dir / "game", SceneContent::kBlockCount, problems, notes);
  c.chalesh = LoadScene(dir / "chalesh", kChaleshBlockCount, problems, notes);
  std::error_code ec;
  fs::path settings = dir / "settings.json";
  if (!fs::exists(settings, ec)) {
    if (notes) notes->push_back(settings.string() + ": missing; built-in settings used");
  } else {
    std::string text;
    if (ReadText(settings, text)) {
      c.settings = Settings::FromJson(text, problems);
    } else if (problems) {
      problems->push_back(settings.string() + ": cannot be read");
    }
  }
  return c;
}

fs::path Content::DefaultDir() {
  // An empty variable counts as unset. A set one is taken as it is, without the HasContent check,
  // so a wrong path shows up as missing files in Load.
  if (const char* env = std::getenv("VELKORA_CONTENT"); env && *env) return fs::path(env);
  std::error_code ec;
  // This link exists on Linux; where it cannot be read, exe stays empty and the source tree is
  // tried next.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && HasContent(exe.parent_path() / "content")) return exe.parent_path() / "content";
  // This file sits in <source>/src/content/, so the shipped data is three levels up.
  fs::path source = fs::path(__FILE__).parent_path().parent_path().parent_path() / "content";
  if (HasContent(source)) return source;
  // Nothing was found, but callers still get a path, and loading from it reports what is missing.
  return exe.parent_path() / "content";
}

}  // namespace velkora::content
