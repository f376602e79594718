#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/PrefKey.h"

namespace velkora::platform {

/// The plain preference store: texts. Every change is on disk when Set returns.
class PlainPrefs {
 public:
  virtual ~PlainPrefs() = default;
  virtual std::string GetString(const std::string& key, const std::string& def) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) = 0;
  /// Every key with its text, sorted by key.
  virtual std::vector<std::pair<std::string, std::string>> Entries() = 0;

  std::string Get(const TextKey& key) {
    return GetString(std::string(key.name), std::string(key.fallback));
  }
  void Set(const TextKey& key, const std::string& value) {
    SetString(std::string(key.name), value);
  }
};

}  // namespace velkora::platform
