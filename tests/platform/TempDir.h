/*
 * Gives a test its own directory through mkdtemp and deletes it, contents included, when the
 * object goes out of scope.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace velkora::platform::test {

/// A fresh folder under the system's temporary directory, removed with the object.
class TempDir {
 public:
  TempDir() {
    std::string tmpl =
        (std::filesystem::temp_directory_path() / "velkora-platform-XXXXXX").string();
    // mkdtemp fills in the six X characters in place, so tmpl must be a writable string and
    // becomes path_ only after this call.
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace velkora::platform::test
