#pragma once
// Everything the game places in its scenes that is data: level blocks, bonus-word
// tables and settings. Layout of the folder:
//   game/level_1.txt .. game/level_17.txt, game/bonus.txt
//   chalesh/level_1.txt .. chalesh/level_6.txt, chalesh/bonus.txt
//   settings.json

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "content/LevelGrammar.h"
#include "content/SceneContent.h"
#include "content/Settings.h"

namespace velkora::content {

struct Content {
  static constexpr int kChaleshBlockCount = 6;
  /// The largest content file read; a bigger one is treated as unreadable.
  static constexpr uintmax_t kFileLimit = 64u << 20;

  SceneContent game;     ///< the numbered levels, 17 blocks
  SceneContent chalesh;  ///< the challenges; blocks 7 to 17 stay empty
  Settings settings;

  /// Reads a content folder. A missing file is an empty block or table and no fault; an
  /// unreadable file (also a folder, a device or one over kFileLimit in a file's place)
  /// or bad settings.json adds a line to `problems`. A missing bonus table or
  /// settings.json adds a line to `notes`, for the developer log.
  static Content Load(const std::filesystem::path& dir,
                      std::vector<std::string>* problems = nullptr,
                      std::vector<std::string>* notes = nullptr);

  /// $VELKORA_CONTENT, else the content folder beside the executable, else the
  /// source tree's content folder (for builds run from the build tree).
  static std::filesystem::path DefaultDir();

  /// Reads a text file, dropping a UTF-8 byte-order mark. False if it cannot be read.
  static bool ReadText(const std::filesystem::path& file, std::string& out);
  /// The lines of a bonus table (LF or CRLF); a final line break adds no entry.
  static std::vector<std::string> BonusLines(const std::string& text);
};

}  // namespace velkora::content
