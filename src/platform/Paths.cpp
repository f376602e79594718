/*
 * Picks the data folder, creates it and builds file paths inside it.
 */
#include "platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace velkora::platform {

Paths::Paths(std::filesystem::path data_dir) : data_dir_(std::move(data_dir)) {
  std::error_code ec;
  // A failure lands in ec and is dropped: the constructor does not throw for it, and the path is
  // kept.
  std::filesystem::create_directories(data_dir_, ec);
}

Paths Paths::Desktop() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The XDG rules say a relative value is to be ignored.
  if (xdg != nullptr && xdg[0] == '/') return Paths(std::filesystem::path(xdg) / "velkora");
  const char* home = std::getenv("HOME");
  // An unset or empty HOME falls back to the user's passwd entry, then to the current directory.
  if (home == nullptr || home[0] == '\0') {
    const passwd* pw = getpwuid(getuid());
    home = pw != nullptr && pw->pw_dir != nullptr ? pw->pw_dir : ".";
  }
  return Paths(std::filesystem::path(home) / ".local" / "share" / "velkora");
}

std::filesystem::path Paths::Join(std::string_view file_name) const {
  return data_dir_ / std::filesystem::path(file_name);
}

}  // namespace velkora::platform
