#pragma once
// The progress list files ("ListWord", "ListItem", "ListLetter", "ListAnswerPlass"):
// one entry per line, UTF-8 after a byte-order mark, every entry ended by a line feed.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velkora::engine {
struct Services;
}

namespace velkora {

class ListFile {
 public:
  /// The whole file for `list`: the byte-order mark, then each entry and a line feed.
  static std::string Encode(const std::vector<std::u16string>& list);
  /// The entries of a file's bytes. A leading byte-order mark is skipped; a line ends at
  /// LF, CR or CR LF; a line end at the very end adds no empty entry.
  static std::vector<std::u16string> Decode(std::string_view bytes);

  /// The level a list of the whole game (not of one level) is tagged with.
  static constexpr int kWholeGame = -1;
  /// The store key holding a list's tags: the newest, a space, the one before it.
  static std::string TagKey(std::string_view file_name);

  /// Tags `list` as `file_name`'s next content for `level` in the tamper-resistant store
  /// (inside the caller's batch, if one is open). The tag of the file as it is now stays
  /// valid too, so a kill before the new file is in place leaves the old one genuine.
  static void Sign(engine::Services& services, const std::vector<std::u16string>& list,
                   std::string_view file_name, int level);
  /// Writes `list` to the data folder's `file_name`, logging the path. A failed write is
  /// logged and otherwise ignored: play goes on with the list in memory.
  static void Write(engine::Services& services, const std::vector<std::u16string>& list,
                    std::string_view file_name);
  /// Sign, then Write: the store holds the new tag before the file is renamed. An empty
  /// list needs no tag: no progress can be forged by emptying a list.
  static void Save(engine::Services& services, const std::vector<std::u16string>& list,
                   std::string_view file_name, int level);
  /// Replaces `list` with the file's entries when the file is genuine: empty, or matching
  /// one of its two tags for `level`. Otherwise the list is emptied, the log says so and
  /// the file is copied to "<name>.rejected". A list of an older version (the store has
  /// never tagged it, and was of the older form) is adopted once: its unique entries that
  /// `fits` accepts are kept, tagged and written back. A missing file leaves `list` as it
  /// is.
  static void Load(engine::Services& services, std::vector<std::u16string>& list,
                   std::string_view file_name, int level,
                   const std::function<bool(const std::u16string&)>& fits);

  /// An entry read as a decimal index: digits only, below `limit`. -1 otherwise.
  static int Index(std::u16string_view entry, size_t limit);
};

}  // namespace velkora
