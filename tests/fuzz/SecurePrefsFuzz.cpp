// The signed preference store opened on a file of any bytes, under a fixed install key
// so that seeds can hold values that pass their check. It never fails to open, each
// value it lets through has its type's form, and its own save reopens intact.

#include <algorithm>
#include <climits>
#include <cstdint>

#include "Check.h"
#include "ScratchDir.h"
#include "Strings.h"
#include "platform/FileSecurePrefs.h"
#include "backends/headless/RecordingLog.h"
#include "platform/Text.h"

using namespace velkora;
using fuzz::Require;

namespace {

void CheckValue(platform::FileSecurePrefs& prefs, const std::string& key,
                const std::string& value) {
  Require(prefs.HasKey(key), "every entry is a key");
  // Only a bool value answers GetBool the same whatever the default.
  if (prefs.GetBool(key, false) == prefs.GetBool(key, true)) {
    Require(value == "true" || value == "false", "a bool reads true or false");
    Require(prefs.GetBool(key, value != "true") == (value == "true"), "a bool reads as stored");
    Require(prefs.GetInt(key, 7) == 7 && prefs.GetInt(key, 8) == 8, "a bool is no int");
    return;
  }
  long long n = 0;
  Require(text::ParseInt(value, n) && n >= INT_MIN && n <= INT_MAX,
          "an int is a decimal of int range");
  Require(prefs.GetInt(key, n == 7 ? 8 : 7) == n, "an int reads as stored");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ScratchDir& dir = fuzz::ScratchDir::Get();
  dir.Reset();
  dir.Write("secure_prefs.json", fuzz::Bytes(data, size));
  const auto file = dir.Join("secure_prefs.json");

  platform::RecordingLog log;
  platform::FileSecurePrefs prefs(file, dir.KeyFile(), log);
  auto entries = prefs.Entries();
  for (const auto& [key, value] : entries) CheckValue(prefs, key, value);

  std::string extra = "fuzz.extra";
  while (prefs.HasKey(extra)) extra += '+';
  prefs.SetInt(extra, -1);
  entries.emplace_back(extra, "-1");
  std::sort(entries.begin(), entries.end());
  log.Take();

  platform::FileSecurePrefs reopened(file, dir.KeyFile(), log);
  auto after = reopened.Entries();
  std::sort(after.begin(), after.end());
  Require(after == entries, "a saved store reopens with the same entries");
  Require(log.Take().empty(), "a saved store passes every check");
  return 0;
}
