#pragma once

#include <filesystem>
#include <string_view>

namespace velkora::platform {

/// The app's persistent data directory: preference stores, list files, the log.
class Paths {
 public:
  /// Uses `data_dir` as it is (the driver's `--data` folder); creates it if missing.
  explicit Paths(std::filesystem::path data_dir);
  /// $XDG_DATA_HOME/velkora when that is an absolute path, else ~/.local/share/velkora;
  /// created if missing.
  static Paths Desktop();

  const std::filesystem::path& DataDir() const { return data_dir_; }
  /// The data directory joined with a bare file name ("ListWord").
  std::filesystem::path Join(std::string_view file_name) const;

 private:
  std::filesystem::path data_dir_;
};

}  // namespace velkora::platform
