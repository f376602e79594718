#pragma once

#include <string>

namespace velkora::service::test {

/// A fresh folder under $TMPDIR, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string path(const std::string& name) const { return root_ + "/" + name; }

  /// Writes NAME whole and renames it into place, so a reader sees the old file or the new
  /// one and never half of either. Returns its path.
  std::string write(const std::string& name, const std::string& text) const;

  static std::string read(const std::string& file);

 private:
  std::string root_;
};

}  // namespace velkora::service::test
