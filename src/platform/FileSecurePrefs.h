#pragma once

#include <filesystem>
#include <map>

#include "platform/InstallKey.h"
#include "platform/SecurePrefs.h"

namespace velkora::platform {

class Log;
class Paths;

/// One JSON file ("secure_prefs.json") in which every value carries a tag made with
/// the install key ("install.key") over its key name, type and text. An edited value,
/// one copied under another key and one from another installation all fail the check:
/// they read as absent, are logged, and the file is copied aside once for inspection.
/// A file that cannot be read or parsed is set aside and the store starts empty.
class FileSecurePrefs final : public SecurePrefs {
 public:
  FileSecurePrefs(const Paths& paths, Log& log);
  FileSecurePrefs(std::filesystem::path file, const std::filesystem::path& key_file, Log& log);

  void BeginBatch() override;
  void EndBatch() override;
  int GetInt(const std::string& key, int def) override;
  void SetInt(const std::string& key, int v) override;
  bool GetBool(const std::string& key, bool def) override;
  void SetBool(const std::string& key, bool v) override;
  int64_t GetLong(const std::string& key, int64_t def) override;
  void SetLong(const std::string& key, int64_t v) override;
  bool HasKey(const std::string& key) override;
  std::vector<std::pair<std::string, std::string>> Entries() override;

 private:
  struct Value {
    char type;  // 'i', 'l' (64-bit) or 'b'
    std::string text;
  };
  void Load();
  void Put(const std::string& key, Value v);
  void Save();
  std::string Message(const std::string& key, const Value& v) const;

  std::filesystem::path file_;
  Log& log_;
  InstallKey key_;
  std::map<std::string, Value> values_;
  int batch_depth_ = 0;
  bool unsaved_ = false;  // a change inside the open batch
};

}  // namespace velkora::platform
