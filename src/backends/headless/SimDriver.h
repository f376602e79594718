#pragma once
// velkora-sim: runs the real game on the headless backend, driven by a script of
// commands, and prints state dumps. Its commands and dump keys are a stable contract
// for tests, QA and content authors.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace velkora::app {

struct SimOptions {
  std::optional<std::filesystem::path> data_dir;  // none: a fresh temporary folder, removed at exit
  std::optional<std::filesystem::path> content_dir;
  uint64_t seed = 1;
  std::optional<std::string> now;  // YYYY-MM-DDTHH:MM:SS, local
  int utc_offset_minutes = 0;
};

class SimDriver {
 public:
  explicit SimDriver(SimOptions options);
  ~SimDriver();

  /// Runs every command of `script`; dumps go to `out`, errors to `err`.
  /// Returns the exit status: 0, or 2 for a line that cannot be carried out.
  int Run(std::istream& script, std::ostream& out, std::ostream& err);
  /// One command; on failure returns false with the reason in `why`.
  bool Execute(const std::string& line, std::ostream& out, std::string& why);
  nlohmann::json Dump();
  /// Moves what happened since the last look into the since-the-previous-dump keys.
  void Collect();
  void Frame();

 private:
  struct Impl;
  // A command: its group, its arguments' kinds, its usage and its handler.
  struct Command;
  // Fills the table of commands, grouped as input, time, services and inspection.
  void AddCommands();
  std::unique_ptr<Impl> impl_;
};

/// Parses the command line of velkora-sim. Returns false with a message on bad usage.
bool ParseSimArgs(int argc, char** argv, SimOptions& options, std::optional<std::string>& script,
                  std::string& error);

}  // namespace velkora::app
