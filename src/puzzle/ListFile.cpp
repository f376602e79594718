#include "puzzle/ListFile.h"

#include "engine/Services.h"
#include "platform/DurableFile.h"
#include "platform/Log.h"
#include "platform/Paths.h"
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

void ListFile::Save(engine::Services& services, const std::vector<std::u16string>& list,
                    std::string_view file_name) {
  auto path = services.paths.Join(file_name);
  services.log.Write(path.string());
  platform::SaveFileDurably(path, Encode(list), services.log, "could not save " + path.string());
}

void ListFile::Load(engine::Services& services, std::vector<std::u16string>& list,
                    std::string_view file_name) {
  auto path = services.paths.Join(file_name);
  services.log.Write(path.string());
  if (auto bytes = platform::ReadWholeFile(path)) list = Decode(*bytes);
}

int ListFile::Index(std::u16string_view entry, size_t limit) {
  if (entry.empty() || entry.size() > 9) return -1;
  int value = 0;
  for (char16_t c : entry) {
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + (c - u'0');
  }
  return static_cast<size_t>(value) < limit ? value : -1;
}

}  // namespace velkora
