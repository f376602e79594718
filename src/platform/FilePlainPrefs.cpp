/*
 * Keeps texts in a sorted map and mirrors it to one JSON object on disk. The constructor loads the
 * map once, and lookups then use memory alone. SetString updates the map and hands the whole
 * document to SaveFileDurably.
 */
#include "platform/FilePlainPrefs.h"

#include <nlohmann/json.hpp>

#include "platform/DurableFile.h"
#include "platform/Log.h"
#include "platform/Paths.h"

namespace velkora::platform {

FilePlainPrefs::FilePlainPrefs(const Paths& paths, Log& log)
    : FilePlainPrefs(paths.Join("plain_prefs.json"), log) {}

FilePlainPrefs::FilePlainPrefs(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(log) {
  Load();
}

void FilePlainPrefs::Load() {
  std::error_code ec;
  // No file yet is the normal first start: nothing is logged or set aside.
  if (!std::filesystem::exists(file_, ec)) return;
  std::string refused;
  auto bytes = ReadWholeFile(file_, kDataFileLimit, &refused);
  nlohmann::json doc;
  // With exceptions off, bad JSON yields a discarded value that is not an object, so it takes the
  // same path as an unreadable file.
  if (bytes) doc = nlohmann::json::parse(*bytes, nullptr, false);
  if (!bytes || !doc.is_object()) {
    auto aside = SetFileAside(file_);
    log_.Write("plain prefs " + file_.string() + " is damaged or unreadable" +
               (refused.empty() ? "" : " (" + refused + ")") + "; starting empty; kept as " +
               aside.string());
    return;
  }
  for (auto& [key, value] : doc.items()) {
    // A value of another kind is skipped, and the next save drops it from the file, because only
    // values_ is written.
    if (value.is_string()) {
      values_[key] = value.get<std::string>();
    } else {
      log_.Write("plain pref \"" + key + "\" is not a text and reads as absent");
    }
  }
}

std::string FilePlainPrefs::GetString(const std::string& key, const std::string& def) {
  auto it = values_.find(key);
  return it == values_.end() ? def : it->second;
}

void FilePlainPrefs::SetString(const std::string& key, const std::string& value) {
  auto it = values_.find(key);
  // Setting the same text again costs no disk write.
  if (it != values_.end() && it->second == value) return;
  values_[key] = value;
  nlohmann::json doc(values_);
  // Bytes that are not UTF-8 cannot go into JSON; they are stored as U+FFFD.
  SaveFileDurably(file_, doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace), log_,
                  "cannot save plain prefs");
}

bool FilePlainPrefs::HasKey(const std::string& key) {
  return values_.count(key) != 0;
}

std::vector<std::pair<std::string, std::string>> FilePlainPrefs::Entries() {
  return {values_.begin(), values_.end()};
}

}  // namespace velkora::platform
