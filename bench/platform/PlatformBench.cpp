// One preference write, flush to disk included, and the shaping of a 60-character
// line. Run with --benchmark_repetitions=N to see the median.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/FilePlainPrefs.h"
#include "platform/FileSecurePrefs.h"
#include "platform/Paths.h"
#include "backends/headless/RecordingLog.h"
#include "platform/Text.h"
#include "platform/TextShaper.h"

namespace {

using namespace velkora::platform;

// Next to the build, not in /tmp: the figure should be that of a real disk, not tmpfs.
std::filesystem::path BenchDir() {
  std::string tmpl = (std::filesystem::current_path() / "velkora-bench-XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) std::abort();
  return tmpl;
}

// A store as the game has it: the nine keys of its tamper-resistant store.
void FillSecure(SecurePrefs& prefs) {
  for (const char* key :
       {"level", "level_plass", "item_plass", "level_chalesh", "count_movi", "update_gift"}) {
    prefs.SetInt(key, 10);
  }
  prefs.SetBool("audio", true);
  prefs.SetBool("music", true);
}

void BM_SecurePrefsWrite(benchmark::State& state) {
  auto dir = BenchDir();
  RecordingLog log;
  Paths paths(dir);
  FileSecurePrefs prefs(paths, log);
  FillSecure(prefs);
  int coin = 100;
  for (auto _ : state) prefs.SetInt("coin", ++coin);  // a new value each time: a real write
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SecurePrefsWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PlainPrefsWrite(benchmark::State& state) {
  auto dir = BenchDir();
  RecordingLog log;
  Paths paths(dir);
  FilePlainPrefs prefs(paths, log);
  for (const char* key : {"lastChaleshOpen", "lastGiftOpen", "lastMoviOpen", "lastBannerDoro"}) {
    prefs.SetString(key, "-8584292530854775808");
  }
  long long n = -8584292530854775807;
  for (auto _ : state) prefs.SetString("lastBanner", std::to_string(++n));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlainPrefsWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Shape60Characters(benchmark::State& state) {
  TextShaper shaper;
  // A clue-like line of exactly 60 UTF-16 units: words, a ZWNJ, lam-alef and digits.
  const std::string text = "کدام کلمه\u200Cها با حروف این مرحله ساخته می\u200Cشوند؟ سطح 12 از 1700";
  const size_t units = velkora::text::Utf16Length(text);
  state.counters["chars"] = static_cast<double>(units);
  for (auto _ : state) benchmark::DoNotOptimize(shaper.Shape(text));
}
BENCHMARK(BM_Shape60Characters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
