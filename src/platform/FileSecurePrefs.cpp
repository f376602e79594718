#include "platform/FileSecurePrefs.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "platform/DurableFile.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace velkora::platform {

namespace {
constexpr int kFormat = 1;
}

FileSecurePrefs::FileSecurePrefs(const Paths& paths, Log& log)
    : FileSecurePrefs(paths.Join("secure_prefs.json"), paths.Join("install.key"), log) {}

FileSecurePrefs::FileSecurePrefs(std::filesystem::path file, const std::filesystem::path& key_file,
                                 Log& log)
    : file_(std::move(file)), log_(log), key_(InstallKey::LoadOrCreate(key_file, log)) {
  Load();
}

std::string FileSecurePrefs::Message(const std::string& key, const Value& v) const {
  // Length-prefixed so that no key/value split can be shifted into another.
  return std::to_string(key.size()) + ":" + key + ":" + v.type + ":" + v.text;
}

void FileSecurePrefs::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  auto bytes = ReadWholeFile(file_);
  nlohmann::json doc;
  if (bytes) doc = nlohmann::json::parse(*bytes, nullptr, false);
  if (!bytes || !doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
    auto aside = SetFileAside(file_);
    log_.Write("secure prefs " + file_.string() +
               " is damaged or unreadable; starting empty; kept as " + aside.string());
    return;
  }
  int rejected = 0;
  for (auto& [key, entry] : doc["values"].items()) {
    bool ok = false;
    Value v{};
    if (entry.is_object() && entry.contains("type") && entry.contains("value") &&
        entry.contains("tag") && entry["type"].is_string() && entry["value"].is_string() &&
        entry["tag"].is_string()) {
      std::string type = entry["type"];
      v.text = entry["value"];
      long long n = 0;
      if (type == "int") {
        v.type = 'i';
        ok = text::ParseInt(v.text, n) && n >= INT_MIN && n <= INT_MAX;
      } else if (type == "long") {
        v.type = 'l';
        ok = text::ParseInt(v.text, n);
      } else if (type == "bool") {
        v.type = 'b';
        ok = v.text == "true" || v.text == "false";
      }
      ok = ok && key_.Verify(InstallKey::Purpose::SecurePrefs, Message(key, v),
                             entry["tag"].get<std::string>());
    }
    if (!ok) {
      ++rejected;
      log_.Write("secure pref \"" + key + "\" failed its check and reads as absent");
      continue;
    }
    values_[key] = std::move(v);
  }
  if (rejected > 0) {
    std::filesystem::path copy = file_.string() + ".rejected";
    if (WriteFileDurably(copy, *bytes))
      log_.Write("secure prefs with rejected values copied to " + copy.string());
  }
}

void FileSecurePrefs::Put(const std::string& key, Value v) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second.type == v.type && it->second.text == v.text) return;
  values_[key] = std::move(v);
  if (batch_depth_ > 0) {
    unsaved_ = true;
    return;
  }
  Save();
}

void FileSecurePrefs::BeginBatch() {
  ++batch_depth_;
}

void FileSecurePrefs::EndBatch() {
  if (batch_depth_ == 0 || --batch_depth_ > 0 || !unsaved_) return;
  unsaved_ = false;
  Save();
}

void FileSecurePrefs::Save() {
  nlohmann::json entries = nlohmann::json::object();
  for (const auto& [k, val] : values_) {
    entries[k] = {{"type", val.type == 'i' ? "int" : val.type == 'l' ? "long" : "bool"},
                  {"value", val.text},
                  {"tag", key_.Tag(InstallKey::Purpose::SecurePrefs, Message(k, val))}};
  }
  nlohmann::json doc = {{"format", kFormat}, {"values", std::move(entries)}};
  SaveFileDurably(file_, doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace), log_,
                  "cannot save secure prefs");
}

int FileSecurePrefs::GetInt(const std::string& key, int def) {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.type != 'i') return def;
  long long n = 0;
  text::ParseInt(it->second.text, n);
  return static_cast<int>(n);
}

void FileSecurePrefs::SetInt(const std::string& key, int v) {
  Put(key, {'i', std::to_string(v)});
}

bool FileSecurePrefs::GetBool(const std::string& key, bool def) {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.type != 'b') return def;
  return it->second.text == "true";
}

void FileSecurePrefs::SetBool(const std::string& key, bool v) {
  Put(key, {'b', v ? "true" : "false"});
}

int64_t FileSecurePrefs::GetLong(const std::string& key, int64_t def) {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.type != 'l') return def;
  long long n = 0;
  text::ParseInt(it->second.text, n);
  return n;
}

void FileSecurePrefs::SetLong(const std::string& key, int64_t v) {
  Put(key, {'l', std::to_string(v)});
}

bool FileSecurePrefs::HasKey(const std::string& key) {
  return values_.count(key) != 0;
}

std::vector<std::pair<std::string, std::string>> FileSecurePrefs::Entries() {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(values_.size());
  for (const auto& [k, v] : values_) out.emplace_back(k, v.text);
  return out;
}

}  // namespace velkora::platform
