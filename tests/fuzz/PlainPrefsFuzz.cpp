// The plain preference store opened on a file of any bytes: it never fails to open, and
// what it read survives the store's own next save.

#include <algorithm>
#include <cstdint>

#include "Check.h"
#include "ScratchDir.h"
#include "Strings.h"
#include "platform/FilePlainPrefs.h"
#include "backends/headless/RecordingLog.h"

using namespace velkora;
using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ScratchDir& dir = fuzz::ScratchDir::Get();
  dir.Reset();
  dir.Write("plain_prefs.json", fuzz::Bytes(data, size));
  const auto file = dir.Join("plain_prefs.json");

  platform::RecordingLog log;
  platform::FilePlainPrefs prefs(file, log);
  auto entries = prefs.Entries();
  for (const auto& [key, value] : entries) {
    Require(prefs.HasKey(key) && prefs.GetString(key, "\x01") == value,
            "every entry reads as listed");
  }

  // A key the file cannot hold yet, so that the save really writes.
  std::string extra = "fuzz.extra";
  while (prefs.HasKey(extra)) extra += '+';
  prefs.SetString(extra, "1");
  entries.emplace_back(extra, "1");
  std::sort(entries.begin(), entries.end());

  platform::FilePlainPrefs reopened(file, log);
  auto after = reopened.Entries();
  std::sort(after.begin(), after.end());
  Require(after == entries, "a saved store reopens with the same entries");
  return 0;
}
