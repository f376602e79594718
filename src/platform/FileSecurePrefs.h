#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>

#include "platform/InstallKey.h"
#include "platform/SecurePrefs.h"

namespace velkora::platform {

class Log;
class Paths;

/// One JSON file ("secure_prefs.json") whose entries all sit under one tag made with the
/// install key ("install.key"). An edited, added, removed, swapped or replayed entry, and
/// a file from another installation, fail the check: the store starts empty, the log says
/// so and the file is copied aside once for inspection. A file of the older form (a tag
/// per value) is read value by value once, and written in the new form at the next save.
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
  std::string GetText(const std::string& key, const std::string& def) override;
  void SetText(const std::string& key, const std::string& v) override;
  bool HasKey(const std::string& key) override;
  std::string Sign(std::string_view message) override;
  bool Check(std::string_view message, std::string_view tag) override;
  bool FromOlderVersion() const override;
  /// Set when the store was first read in the older form.
  static constexpr const char* kOlderVersionKey = "older_version";
  std::vector<std::pair<std::string, std::string>> Entries() override;

 private:
  struct Value {
    char type;  // 'i', 'l' (64-bit), 'b' or 't'
    std::string text;
  };
  void Load();
  bool LoadOlder(const nlohmann::json& values);
  bool LoadWhole(const nlohmann::json& doc);
  std::string WholeMessage() const;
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
