// Writing the bonus tables for a full content folder: 1700 levels and 600
// challenges against Debian's Persian dictionary. The goal is under a minute.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BonusBuilder.h"
#include "Dictionary.h"

namespace {

namespace fs = std::filesystem;
using velkora::tools::BonusBuilder;

// Boards of the sizes the shipped levels have, from a small one to 30 tiles.
const char* kIssues[] = {
    "میوه‌ها, سیب, موز, انار",
    "وسایل آشپزخانه, قابلمه, کتری, بشقاب, چاقو, ملاقه, کفگیر",
    "شهرهای ایران, تهران, شیراز, تبریز, مشهد, اصفهان, کرمان",
    "ساختمان‌ها, کتابخانه, دانشگاه, بیمارستان, آشپزخانه, کارخانه, "
    "ورزشگاه",
    "پیشه‌ها, کفاش, قصاب, بنا, نقاش, لوله‌کش, برقکار, مکانیک, "
    "آهنگر",
};

// Written once per run and removed at exit.
class FullFolder {
 public:
  FullFolder() {
    std::string tmpl = (fs::temp_directory_path() / "velkora-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    dir_ = tmpl;
    std::string block;
    for (int i = 0; i < 100; ++i) block += std::string(i ? ":\n" : "") + kIssues[i % 5];
    fs::create_directories(dir_ / "game");
    fs::create_directories(dir_ / "chalesh");
    for (int k = 1; k <= 17; ++k)
      std::ofstream(dir_ / "game" / ("level_" + std::to_string(k) + ".txt")) << block;
    for (int k = 1; k <= 6; ++k)
      std::ofstream(dir_ / "chalesh" / ("level_" + std::to_string(k) + ".txt")) << block;
  }
  ~FullFolder() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& Dir() const { return dir_; }

 private:
  fs::path dir_;
};

const FullFolder kFolder;

void BM_BonusFullContent(benchmark::State& state) {
  const fs::path& dir = kFolder.Dir();
  BonusBuilder::Options options;
  options.dictionary = velkora::tools::Dictionary::kDefaultPath;
  options.threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    std::string error;
    if (!BonusBuilder::Build(dir, options, &error)) state.SkipWithError(error.c_str());
  }
  state.counters["levels"] = 2300;
}
BENCHMARK(BM_BonusFullContent)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
