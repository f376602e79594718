/*
 * Reads a JSON object of sprite names into a map of size and border and answers lookups by name;
 * loading empties the map first, so pointers handed out by Find must not be kept past the next
 * Load.
 */
#include "engine/SpriteCatalog.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace velkora::engine {

bool SpriteCatalog::Load(const std::filesystem::path& path) {
  entries_.clear();
  std::ifstream in(path);
  if (!in) return false;
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  for (auto& [name, v] : j.items()) {
    if (!v.is_object()) continue;
    // A malformed entry is skipped, never thrown: the sprite just keeps its scene size.
    auto number = [&v](const char* key) {
      auto it = v.find(key);
      // A missing or non-numeric key counts as 0, so an entry with only "w": 64 gets size 64 x 0.
      return it != v.end() && it->is_number() ? it->get<float>() : 0.0f;
    };
    Entry e;
    e.size = {number("w"), number("h")};
    e.border = number("border");
    entries_[name] = e;
  }
  return true;
}

const SpriteCatalog::Entry* SpriteCatalog::Find(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace velkora::engine
