#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/Math.h"

namespace velkora::engine {

/// What the scenes know of a sprite without loading it: its size in canvas units and
/// its nine-slice border. Read from the built assets' sprites.json.
class SpriteCatalog {
 public:
  struct Entry {
    Vec2 size{};
    float border = 0;
  };

  /// Missing or unreadable file: an empty catalogue (every sprite unknown).
  bool Load(const std::filesystem::path& sprites_json);
  const Entry* Find(const std::string& name) const;
  size_t size() const { return entries_.size(); }

 private:
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace velkora::engine
