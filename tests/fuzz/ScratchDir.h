#pragma once

#include <filesystem>
#include <string_view>

namespace velkora::fuzz {

/// The one folder a fuzz process works in: on a RAM disk when there is one, since the
/// stores flush every write to the disk. It holds a fixed install key, so that seed
/// files can carry valid tags; Reset() empties everything else between inputs.
class ScratchDir {
 public:
  static ScratchDir& Get();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path Join(std::string_view name) const { return path_ / name; }
  std::filesystem::path KeyFile() const { return Join("install.key"); }

  void Reset();
  void Write(std::string_view name, std::string_view bytes) const;

  /// The 32 bytes of the fixed install key.
  static std::string_view Key();

 private:
  ScratchDir();
  std::filesystem::path path_;
};

}  // namespace velkora::fuzz
