// The replayer that stands in for libFuzzer in ordinary builds: every seed file as it
// is, then a run of deterministic mutations of them.
//
//   velkora_fuzz_<target> [--runs N] [--seed S] PATH...   (PATH: a file or a folder of seeds)
//
// A broken rule or a crash leaves the input at hand in fuzz-failure-<target>.bin in the
// working folder; pass that file back to replay it alone.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Check.h"
#include "Mutator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

// Filled in before the handlers are installed, since a signal handler must not build strings.
std::string g_failure_file;
// Set only while the target runs; points to a string that Run's caller owns.
const std::string* g_input = nullptr;
std::string g_origin;

// Only async-signal-safe calls: this also runs from a signal handler.
void SaveInput() {
  if (g_input == nullptr) return;
  const char note[] = "input kept in ";
  [[maybe_unused]] ssize_t n = ::write(2, note, sizeof note - 1);
  n = ::write(2, g_failure_file.c_str(), g_failure_file.size());
  n = ::write(2, " (", 2);
  n = ::write(2, g_origin.c_str(), g_origin.size());
  n = ::write(2, ")\n", 2);
  int fd = ::open(g_failure_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  n = ::write(fd, g_input->data(), g_input->size());
  ::close(fd);
}

// With the default action restored, raising the signal again ends the process by that same signal,
// so whoever started it sees the real cause.
void OnSignal(int sig) {
  SaveInput();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

bool ReadFile(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The origin is set before g_input, so SaveInput never pairs an input with the previous one's
// origin. Clearing g_input afterwards makes a crash between runs save nothing.
void Run(const std::string& input, std::string origin) {
  g_origin = std::move(origin);
  g_input = &input;
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  g_input = nullptr;
}

int Usage(const char* name) {
  std::fprintf(stderr, "usage: %s [--runs N] [--seed S] PATH...\n", name);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string name = fs::path(argv[0]).filename().string();
  unsigned long long runs = 0, seed = 1;
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option given last, without a value, falls through to the "--" test below and ends in the
    // usage text.
    if ((arg == "--runs" || arg == "--seed") && i + 1 < argc) {
      char* end = nullptr;
      const unsigned long long v = std::strtoull(argv[++i], &end, 10);
      if (*end != '\0') return Usage(argv[0]);
      (arg == "--runs" ? runs : seed) = v;
      continue;
    }
    if (arg.starts_with("--")) return Usage(argv[0]);
    std::error_code ec;
    // A path that does not exist is no folder either, so it lands in files and fails later at
    // ReadFile with exit code 1.
    if (fs::is_directory(arg, ec)) {
      std::vector<fs::path> found;
      for (const auto& entry : fs::directory_iterator(arg, ec))
        if (entry.is_regular_file()) found.push_back(entry.path());
      // Directory order is unspecified; without sorting, the same seed could pick other base files
      // on another machine. Subfolders are not searched.
      std::sort(found.begin(), found.end());
      files.insert(files.end(), found.begin(), found.end());
    } else {
      files.emplace_back(arg);
    }
  }
  // Runs without files are allowed: the mutations then start from an empty string.
  if (files.empty() && runs == 0) return Usage(argv[0]);

  g_failure_file = (fs::current_path() / ("fuzz-failure-" + name + ".bin")).string();
  velkora::fuzz::SetFailureHook(SaveInput);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, OnSignal);

  std::vector<std::string> seeds;
  for (const fs::path& file : files) {
    std::string bytes;
    if (!ReadFile(file, bytes)) {
      std::fprintf(stderr, "%s: cannot read %s\n", name.c_str(), file.string().c_str());
      return 1;
    }
    Run(bytes, file.filename().string());
    // Moved only after Run, which needs the bytes. One push per file keeps seeds[i] and files[i]
    // in step for the origin text below.
    seeds.push_back(std::move(bytes));
  }

  // One mutator serves all runs, so mutation k depends on every draw before it; repeating it takes
  // the same seed and the same files in the same order.
  velkora::fuzz::Mutator mutator(seed);
  for (unsigned long long k = 0; k < runs; ++k) {
    const size_t base = seeds.empty() ? 0 : mutator.Below(seeds.size());
    const std::string input = mutator.Mutate(seeds.empty() ? std::string() : seeds[base], seeds);
    Run(input, "seed " + std::to_string(seed) + ", mutation " + std::to_string(k) + " of " +
                   (seeds.empty() ? std::string("nothing") : files[base].filename().string()));
  }
  std::printf("%s: %zu seed files, %llu mutations, no rule broken\n", name.c_str(), files.size(),
              runs);
  return 0;
}
