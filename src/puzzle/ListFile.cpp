/*
 * Keeps progress lists as text files and takes a filled one back only if its bytes match a tag in
 * the preferences store, apart from a one-time adoption of untagged lists. Sign computes the tag
 * over the file name, level and encoded bytes joined by Message; Load rebuilds that message from
 * the bytes on disk and asks Genuine. Store and file cannot change in one step, so two tags are
 * kept and either the old or the new file still matches. For this, Sign has to run before Write,
 * and both must encode the same list.
 */
#include "puzzle/ListFile.h"

#include <algorithm>

#include "engine/Services.h"
#include "platform/DurableFile.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/SecurePrefs.h"
#include "platform/Text.h"

namespace velkora {

namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";
}

std::string ListFile::Encode(const std::vector<std::u16string>& list) {
  std::string out(kBom);
  for (const auto& entry : list) {
    out += text::ToUtf8(entry);
    out += '\n';
  }
  return out;
}

std::vector<std::u16string> ListFile::Decode(std::string_view bytes) {
  if (bytes.starts_with(kBom)) bytes.remove_prefix(kBom.size());
  std::vector<std::u16string> entries;
  size_t start = 0;
  // CR and LF bytes never occur inside a multi-byte UTF-8 character, so a scan by bytes cannot
  // split one. For "a\r\nb" the CR ends "a", the LF is skipped, and "b" is added after the loop.
  for (size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c != '\n' && c != '\r') continue;
    entries.push_back(text::ToUtf16(bytes.substr(start, i - start)));
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) entries.push_back(text::ToUtf16(bytes.substr(start)));
  return entries;
}

namespace {

std::string Message(std::string_view file_name, int level, std::string_view bytes) {
  // The level is part of the message: a list of one level is no list of another.
  std::string m(file_name);
  // The line feeds keep the parts apart: without them, level 1 followed by bytes starting with "2"
  // would give the same message as level 12.
  m += '\n';
  m += std::to_string(level);
  m += '\n';
  m.append(bytes);
  return m;
}

struct Tags {
  std::string newest, before;
};

Tags ReadTags(platform::SecurePrefs& prefs, std::string_view file_name) {
  const std::string text = prefs.GetText(ListFile::TagKey(file_name), "");
  const size_t space = text.find(' ');
  // Without a space there is one tag or none. An unset key gives two empty tags, which Genuine
  // does not accept.
  if (space == std::string::npos) return {text, ""};
  return {text.substr(0, space), text.substr(space + 1)};
}

bool Genuine(platform::SecurePrefs& prefs, const Tags& tags, const std::string& message) {
  return (!tags.newest.empty() && prefs.Check(message, tags.newest)) ||
         (!tags.before.empty() && prefs.Check(message, tags.before));
}

}  // namespace

std::string ListFile::TagKey(std::string_view file_name) {
  return "list_tag." + std::string(file_name);
}

void ListFile::Sign(engine::Services& services, const std::vector<std::u16string>& list,
                    std::string_view file_name, int level) {
  auto& prefs = services.prefs;
  const Tags tags = ReadTags(prefs, file_name);
  // The file as it is now stays genuine until the new one replaces it; a file that is
  // not genuine is never given a tag.
  std::string keep = tags.newest;
  if (auto bytes = platform::ReadWholeFile(services.paths.Join(file_name))) {
    const std::string now = Message(file_name, level, *bytes);
    // The file may match the older tag. Say the store holds "B A" but B's file was never written,
    // so A is still on disk: when C is signed, A is tagged afresh and the store gets "C A".
    // Keeping B instead would make A fail if C's write did not finish either.
    if (Genuine(prefs, tags, now)) keep = prefs.Sign(now);
  }
  std::string value = prefs.Sign(Message(file_name, level, Encode(list)));
  if (!keep.empty() && keep != value) value += " " + keep;
  prefs.SetText(TagKey(file_name), value);
}

void ListFile::Write(engine::Services& services, const std::vector<std::u16string>& list,
                     std::string_view file_name) {
  auto path = services.paths.Join(file_name);
  services.log.Write(path.string());
  platform::SaveFileDurably(path, Encode(list), services.log, "could not save " + path.string());
}

void ListFile::Save(engine::Services& services, const std::vector<std::u16string>& list,
                    std::string_view file_name, int level) {
  if (!list.empty()) Sign(services, list, file_name, level);
  Write(services, list, file_name);
}

void ListFile::Load(engine::Services& services, std::vector<std::u16string>& list,
                    std::string_view file_name, int level,
                    const std::function<bool(const std::u16string&)>& fits) {
  auto& prefs = services.prefs;
  auto path = services.paths.Join(file_name);
  services.log.Write(path.string());
  const Tags tags = ReadTags(prefs, file_name);
  std::string refused;
  auto bytes = platform::ReadWholeFile(path, platform::kDataFileLimit, &refused);
  if (!refused.empty()) {
    // Not a file the game wrote (a folder, a huge file): nothing of it counts.
    services.log.Write(path.string() + " is refused (" + refused + ") and reads as empty");
    list.clear();
    return;
  }
  if (tags.newest.empty() && prefs.FromOlderVersion()) {
    // Written before lists had tags: every entry is checked, then the list is tagged, so
    // this happens once (a missing file is adopted as empty).
    std::vector<std::u16string> kept;
    // With no file, the entries already in the caller's list go through the same filter, and the
    // result is tagged but not written.
    const std::vector<std::u16string> entries = bytes ? Decode(*bytes) : list;
    for (const auto& e : entries)
      if (fits(e) && std::find(kept.begin(), kept.end(), e) == kept.end()) kept.push_back(e);
    services.log.Write(std::string(file_name) + ": adopted " + std::to_string(kept.size()) +
                       " of " + std::to_string(entries.size()) + " entries written before tags");
    list = kept;
    // Sign is called directly because Save skips it for an empty list; the list would then stay
    // untagged and be adopted again on the next load.
    Sign(services, list, file_name, level);
    if (bytes) Write(services, list, file_name);
    return;
  }
  if (!bytes) return;
  std::vector<std::u16string> entries = Decode(*bytes);
  // A file holding just the byte-order mark decodes to no entries and passes without a tag, which
  // matches Save not signing empty lists.
  if (entries.empty() || Genuine(prefs, tags, Message(file_name, level, *bytes))) {
    list = std::move(entries);
    return;
  }
  list.clear();
  services.log.Write(path.string() + " failed its check and reads as empty");
  // The next Write replaces the file under its own name, so the refused bytes are kept in a copy.
  std::filesystem::path copy = path.string() + ".rejected";
  if (platform::WriteFileDurably(copy, *bytes))
    services.log.Write(std::string(file_name) + " copied to " + copy.string());
}

int ListFile::Index(std::u16string_view entry, size_t limit) {
  // Nine digits reach at most 999999999, which fits a 32-bit int; a tenth could overflow value.
  // Leading zeros are accepted, so "007" gives 7.
  if (entry.empty() || entry.size() > 9) return -1;
  int value = 0;
  for (char16_t c : entry) {
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + (c - u'0');
  }
  return static_cast<size_t>(value) < limit ? value : -1;
}

}  // namespace velkora
