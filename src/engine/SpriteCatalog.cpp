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
    Entry e;
    e.size = {v.value("w", 0.0f), v.value("h", 0.0f)};
    e.border = v.value("border", 0.0f);
    entries_[name] = e;
  }
  return true;
}

const SpriteCatalog::Entry* SpriteCatalog::Find(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace velkora::engine
