/*
 * Gives a test its own directory for as long as the object lives: the constructor creates it and
 * the destructor deletes it with all it holds. Write and Read take paths relative to it, and Write
 * makes the parent folders.
 */
#pragma once
// A content folder in a fresh temporary directory, written file by file by a
// test and removed afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace velkora::test {

class ContentFolder {
 public:
  ContentFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "velkora-content-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so the template must be writable and holds
    // the real name afterwards.
    if (!mkdtemp(tmpl.data())) std::abort();
    dir_ = tmpl;
  }
  ~ContentFolder() {
    // The error_code overload reports failure without throwing from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // A copy would delete the same directory a second time, while the other object still used it.
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }

  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path file = dir_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }

  std::string Read(const std::string& relative) const {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(dir_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace velkora::test
