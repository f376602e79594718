// velkora-content: the authoring tool for the level texts and bonus tables.

#include <cstring>
#include <iostream>
#include <string>

#include "BonusBuilder.h"
#include "ContentCheck.h"
#include "ContentStats.h"
#include "content/Content.h"

namespace {

using namespace velkora;

int Usage() {
  std::cerr << "usage: velkora-content check [DIR] [--fix] [--dict FILE]\n"
               "       velkora-content bonus [DIR] [--dict FILE] [--threads N]\n"
               "       velkora-content stats [DIR] [--levels]\n"
               "DIR defaults to the shipped content folder; FILE to "
            << tools::Dictionary::kDefaultPath << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  std::filesystem::path dir;
  std::filesystem::path dictionary = tools::Dictionary::kDefaultPath;
  bool fix = false, per_level = false;
  unsigned threads = 0;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--fix") {
      fix = true;
    } else if (arg == "--levels") {
      per_level = true;
    } else if (arg == "--dict" && i + 1 < argc) {
      dictionary = argv[++i];
    } else if (arg == "--threads" && i + 1 < argc) {
      threads = static_cast<unsigned>(std::stoul(argv[++i]));
    } else if (!arg.starts_with("--") && dir.empty()) {
      dir = arg;
    } else {
      return Usage();
    }
  }
  if (dir.empty()) dir = content::Content::DefaultDir();

  if (command == "check") {
    tools::ContentCheck check(dir, {fix, dictionary});
    std::vector<tools::Finding> findings = check.Run();
    size_t errors = 0, warnings = 0;
    for (const tools::Finding& f : findings) {
      std::cout << f.Line() << "\n";
      errors += f.kind == tools::Finding::Kind::kError;
      warnings += f.kind == tools::Finding::Kind::kWarning;
    }
    std::cout << dir.string() << ": " << errors << " errors, " << warnings << " warnings\n";
    return errors ? 1 : 0;
  }
  if (command == "bonus") {
    std::string error;
    if (!tools::BonusBuilder::Build(dir, {dictionary, true, threads}, &error)) {
      std::cerr << "velkora-content: " << error << "\n";
      return 1;
    }
    return 0;
  }
  if (command == "stats") {
    tools::ContentStats::Print(dir, per_level, std::cout);
    return 0;
  }
  return Usage();
}
