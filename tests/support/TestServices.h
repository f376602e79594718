#pragma once
// Headless services in a fresh temporary folder and an engine on them, for tests that
// drive the engine or the game directly. The folder is removed afterwards.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/headless/HeadlessServices.h"
#include "engine/Engine.h"

namespace velkora::test {

inline std::filesystem::path FreshTempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "velkora-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) std::abort();
  return tmpl;
}

inline backends::HeadlessOptions DefaultHeadlessOptions(const std::filesystem::path& dir) {
  backends::HeadlessOptions o;
  o.data_dir = dir;
  o.seed = 1;
  o.start = *platform::DateTime::FromParts(2026, 3, 1, 12, 0, 0, platform::DateTimeKind::Local);
  return o;
}

class TestServices {
 public:
  TestServices() : TestServices(FreshTempDir()) {}
  explicit TestServices(const std::filesystem::path& dir)
      : dir(dir),
        headless(DefaultHeadlessOptions(dir)),
        engine(headless.services(), &headless.audio()) {}
  ~TestServices() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  /// Runs `n` headless frames of exactly 1/60 s.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.Frame(engine::kFrameTicks, nullptr);
      headless.AdvanceClock(1.0 / 60.0);
    }
  }
  /// True when any developer log line so far contains `needle`.
  bool LogContains(const std::string& needle) {
    for (auto& l : headless.log().Take()) lines.push_back(l);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(needle) != std::string::npos; });
  }

  std::filesystem::path dir;
  backends::HeadlessServices headless;
  engine::Engine engine;
  std::vector<std::string> lines;
};

}  // namespace velkora::test
