#pragma once
// The progress list files ("ListWord", "ListItem", "ListLetter", "ListAnswerPlass"):
// one entry per line, UTF-8 after a byte-order mark, every entry ended by a line feed.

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

  /// Writes `list` to the data folder's `file_name`, logging the path. A failed write is
  /// logged and otherwise ignored: play goes on with the list in memory.
  static void Save(engine::Services& services, const std::vector<std::u16string>& list,
                   std::string_view file_name);
  /// Replaces `list` with the file's entries, logging the path; leaves it as it is when
  /// the file does not exist or cannot be read.
  static void Load(engine::Services& services, std::vector<std::u16string>& list,
                   std::string_view file_name);

  /// An entry read as a decimal index: digits only, below `limit`. -1 otherwise.
  static int Index(std::u16string_view entry, size_t limit);
};

}  // namespace velkora
