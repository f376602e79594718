/*
 * Makes one uniquely named temporary folder on first use, shares it for the life of the process
 * and deletes it when the static instance is destroyed. Reset clears all but the key file, which
 * it rewrites only when its size is wrong, and Write replaces a whole file or aborts.
 */
#include "ScratchDir.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace velkora::fuzz {
namespace {

std::filesystem::path Base() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
    return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

}  // namespace

ScratchDir& ScratchDir::Get() {
  static ScratchDir dir;
  return dir;
}

ScratchDir::ScratchDir() {
  // mkdtemp fills in the six X characters in place, so path_ can be taken from the string only
  // after the call.
  std::string tmpl = (Base() / "velkora-fuzz-XXXXXX").string();
  if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
  path_ = tmpl;
  Reset();
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string_view ScratchDir::Key() {
  return "velkora fuzz key, not a secret!!";
}

void ScratchDir::Reset() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(path_, ec)) {
    if (entry.path().filename() != "install.key") std::filesystem::remove_all(entry.path(), ec);
  }
  // A store may have set a key aside; the next input must see the same one.
  if (std::filesystem::file_size(KeyFile(), ec) != Key().size() || ec) Write("install.key", Key());
}

void ScratchDir::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(Join(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

}  // namespace velkora::fuzz
