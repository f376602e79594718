#pragma once

#include <filesystem>
#include <map>

#include "platform/PlainPrefs.h"

namespace velkora::platform {

class Log;
class Paths;

/// One JSON file ("plain_prefs.json") of texts. A file that cannot be read or parsed
/// is set aside and logged, and the store starts empty.
class FilePlainPrefs final : public PlainPrefs {
 public:
  FilePlainPrefs(const Paths& paths, Log& log);
  FilePlainPrefs(std::filesystem::path file, Log& log);

  std::string GetString(const std::string& key, const std::string& def) override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) override;
  std::vector<std::pair<std::string, std::string>> Entries() override;

 private:
  void Load();

  std::filesystem::path file_;
  Log& log_;
  std::map<std::string, std::string> values_;
};

}  // namespace velkora::platform
