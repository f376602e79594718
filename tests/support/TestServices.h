#pragma once
// A headless session in a fresh temporary folder, for tests that drive the engine or the
// game directly. The folder is removed afterwards.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/headless/HeadlessServices.h"
#include "backends/headless/HeadlessSession.h"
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
        session({.services = DefaultHeadlessOptions(dir)}),
        headless(session.headless()),
        engine(session.engine()) {}
  ~TestServices() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  /// Runs `n` headless frames of exactly 1/60 s.
  void Frames(int n) { session.Frames(n); }
  /// True when any developer log line so far contains `needle`.
  bool LogContains(const std::string& needle) {
    for (auto& l : headless.log().Take()) lines.push_back(l);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(needle) != std::string::npos; });
  }

  std::filesystem::path dir;
  backends::HeadlessSession session;
  backends::HeadlessServices& headless;
  engine::Engine& engine;
  std::vector<std::string> lines;
};

}  // namespace velkora::test
