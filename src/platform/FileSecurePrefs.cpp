/*
 * Keeps typed values as text in a sorted map and stores them in one JSON file under a tag made
 * with the install key. Load chooses LoadWhole or LoadOlder by the format number. The setters go
 * through Put, which saves at once or leaves the save to the end of the batch. Save and LoadWhole
 * both take WholeMessage over values_, so the bytes built when saving must be reproduced exactly
 * when loading. Sign and Check tag callers' own messages with the same install key under another
 * purpose.
 */
#include "platform/FileSecurePrefs.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "platform/DurableFile.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace velkora::platform {

namespace {
// 1: a tag per value (older versions); 2: one tag over the whole store.
constexpr int kFormat = 2;
}

FileSecurePrefs::FileSecurePrefs(const Paths& paths, Log& log)
    : FileSecurePrefs(paths.Join("secure_prefs.json"), paths.Join("install.key"), log) {}

// key_ is ready before Load runs, which needs it to verify the tags.
FileSecurePrefs::FileSecurePrefs(std::filesystem::path file, const std::filesystem::path& key_file,
                                 Log& log)
    : file_(std::move(file)), log_(log), key_(InstallKey::LoadOrCreate(key_file, log)) {
  Load();
}

// The signed form of one value in the older format: key "coins" with int 12 gives "5:coins:i:12".
// Only LoadOlder uses it, and any change would make the existing tags fail.
std::string FileSecurePrefs::Message(const std::string& key, const Value& v) const {
  // Length-prefixed so that no key/value split can be shifted into another.
  return std::to_string(key.size()) + ":" + key + ":" + v.type + ":" + v.text;
}

namespace {

// The value's text has the form its type asks for.
bool ParseValue(const nlohmann::json& entry, char& type, std::string& text) {
  // The contains checks must come first, because indexing a const JSON object with an absent key
  // is undefined.
  if (!entry.is_object() || !entry.contains("type") || !entry.contains("value") ||
      !entry["type"].is_string() || !entry["value"].is_string())
    return false;
  const std::string name = entry["type"];
  text = entry["value"];
  long long n = 0;
  if (name == "int") {
    type = 'i';
    // 2147483648 is a number but not an int, so it is refused here; GetInt can then cast without
    // losing anything.
    return text::ParseInt(text, n) && n >= INT_MIN && n <= INT_MAX;
  }
  if (name == "long") {
    type = 'l';
    return text::ParseInt(text, n);
  }
  if (name == "bool") {
    type = 'b';
    return text == "true" || text == "false";
  }
  if (name == "text") {
    type = 't';
    return true;
  }
  return false;
}

// The reverse of the names in ParseValue. The two must agree, or a saved entry would not load
// again.
const char* TypeName(char type) {
  switch (type) {
    case 'i': return "int";
    case 'l': return "long";
    case 't': return "text";
    default: return "bool";
  }
}

}  // namespace

std::string FileSecurePrefs::WholeMessage() const {
  // Every entry length-prefixed, in key order: no entry can be added, dropped, moved to
  // another key or shifted into its neighbour without changing the message.
  std::string m = "secure_prefs/" + std::to_string(kFormat) + "\n";
  // The map is sorted by key, so the message does not depend on the order of insertion or of the
  // entries in the file.
  for (const auto& [key, v] : values_) {
    // Key "coins" with int 12 becomes "5:coins:i:2:12" and a line end; the 2 is the length of
    // "12".
    m += std::to_string(key.size()) + ":" + key + ":" + v.type + ":" +
         std::to_string(v.text.size()) + ":" + v.text + "\n";
  }
  return m;
}

void FileSecurePrefs::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::string refused;
  auto bytes = ReadWholeFile(file_, kDataFileLimit, &refused);
  nlohmann::json doc;
  if (bytes) doc = nlohmann::json::parse(*bytes, nullptr, false);
  if (!bytes || !doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
    auto aside = SetFileAside(file_);
    log_.Write("secure prefs " + file_.string() + " is damaged or unreadable" +
               (refused.empty() ? "" : " (" + refused + ")") + "; starting empty; kept as " +
               aside.string());
    return;
  }
  // A missing or different format number leads to LoadOlder, where every entry must carry a valid
  // tag of its own.
  const bool whole = doc.contains("format") && doc["format"] == kFormat;
  if (whole ? LoadWhole(doc) : LoadOlder(doc["values"])) return;
  // Reached when something was rejected. The next save overwrites the file with the accepted
  // values only, so the bytes as read are copied first. The copy is written directly, not queued,
  // so its success is known before it is logged.
  std::filesystem::path copy = file_.string() + ".rejected";
  if (WriteFileDurably(copy, *bytes))
    log_.Write("secure prefs with rejected values copied to " + copy.string());
}

bool FileSecurePrefs::LoadWhole(const nlohmann::json& doc) {
  for (auto& [key, entry] : doc["values"].items()) {
    Value v{};
    if (!ParseValue(entry, v.type, v.text)) {
      // Entries before the malformed one are already in the map and have not been verified, so
      // they go too.
      values_.clear();
      log_.Write("secure pref \"" + key + "\" is malformed; the store starts empty");
      return false;
    }
    // The map is filled before the tag is checked because WholeMessage reads it; until then its
    // contents are provisional.
    values_[key] = std::move(v);
  }
  if (doc.contains("tag") && doc["tag"].is_string() &&
      key_.Verify(InstallKey::Purpose::SecurePrefs, WholeMessage(), doc["tag"].get<std::string>()))
    return true;
  values_.clear();
  log_.Write("secure prefs " + file_.string() +
             " failed the check over the whole store (an entry was edited, added, removed or "
             "put back, or the file is from another installation); the store starts empty");
  return false;
}

bool FileSecurePrefs::LoadOlder(const nlohmann::json& values) {
  int rejected = 0;
  for (auto& [key, entry] : values.items()) {
    Value v{};
    // Texts are not accepted in this form, even with a tag. The tag is verified last, once the
    // type and text are known to be well formed.
    bool ok = ParseValue(entry, v.type, v.text) && v.type != 't' && entry.contains("tag") &&
              entry["tag"].is_string() &&
              key_.Verify(InstallKey::Purpose::SecurePrefs, Message(key, v),
                          entry["tag"].get<std::string>());
    if (!ok) {
      ++rejected;
      log_.Write("secure pref \"" + key + "\" failed its check and reads as absent");
      // Only this entry is lost, unlike in LoadWhole, where one bad entry empties the store.
      continue;
    }
    values_[key] = std::move(v);
  }
  // Only a value signed by an older version shows that one ran here: the new form has no
  // tags per value, so a file made to look older has none that pass. The mark is kept
  // in the store, under its tag, for the progress lists that are adopted later.
  if (!values_.empty()) values_[kOlderVersionKey] = {'b', "true"};
  // False makes Load keep a copy of the file, although the accepted values remain in use.
  return rejected == 0;
}

void FileSecurePrefs::Put(const std::string& key, Value v) {
  auto it = values_.find(key);
  // The type counts as well: replacing int 1 by long 1 is a change even though both texts are "1".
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
  // The order of the tests matters. An unmatched call at depth 0 returns before the count can go
  // negative, an inner end (2 to 1) returns without saving, and the outermost end (1 to 0) saves
  // only if something changed.
  if (batch_depth_ == 0 || --batch_depth_ > 0 || !unsaved_) return;
  unsaved_ = false;
  Save();
}

// Writes the complete map each time, since the single tag has to be made anew after any change.
void FileSecurePrefs::Save() {
  nlohmann::json entries = nlohmann::json::object();
  for (const auto& [k, val] : values_)
    entries[k] = {{"type", TypeName(val.type)}, {"value", val.text}};
  nlohmann::json doc = {{"format", kFormat},
                        {"values", std::move(entries)},
                        {"tag", key_.Tag(InstallKey::Purpose::SecurePrefs, WholeMessage())}};
  SaveFileDurably(file_, doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace), log_,
                  "cannot save secure prefs");
}

int FileSecurePrefs::GetInt(const std::string& key, int def) {
  auto it = values_.find(key);
  // There is no conversion between types: a key stored as long reads as the default here.
  if (it == values_.end() || it->second.type != 'i') return def;
  long long n = 0;
  // The result needs no check, because an 'i' text comes either from SetInt or through ParseValue.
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

std::string FileSecurePrefs::GetText(const std::string& key, const std::string& def) {
  auto it = values_.find(key);
  if (it == values_.end() || it->second.type != 't') return def;
  return it->second.text;
}

void FileSecurePrefs::SetText(const std::string& key, const std::string& v) {
  Put(key, {'t', v});
}

std::string FileSecurePrefs::Sign(std::string_view message) {
  // Uses a different sub key from the store's own tag, so neither kind of tag passes for the
  // other.
  return key_.Tag(InstallKey::Purpose::ProgressList, message);
}

bool FileSecurePrefs::Check(std::string_view message, std::string_view tag) {
  return key_.Verify(InstallKey::Purpose::ProgressList, message, tag);
}

// The mark set by LoadOlder is an ordinary entry, so it is saved with the others and still answers
// in later runs.
bool FileSecurePrefs::FromOlderVersion() const {
  auto it = values_.find(kOlderVersionKey);
  return it != values_.end() && it->second.type == 'b' && it->second.text == "true";
}

bool FileSecurePrefs::HasKey(const std::string& key) {
  return values_.count(key) != 0;
}

std::vector<std::pair<std::string, std::string>> FileSecurePrefs::Entries() {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(values_.size());
  // Gives the texts in key order without their types, and includes the older-version mark if it is
  // set.
  for (const auto& [k, v] : values_) out.emplace_back(k, v.text);
  return out;
}

}  // namespace velkora::platform
