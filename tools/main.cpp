// velkora-content: the authoring tool for the level texts and bonus tables.

#include <cstring>
#include <iostream>
#include <map>
#include <string>

#include "BonusBuilder.h"
#include "ContentCheck.h"
#include "ContentStats.h"
#include "AllowList.h"
#include "WordCurator.h"
#include "content/Content.h"

namespace {

using namespace velkora;

// Hands back 2 so that callers can write "return Usage()"; a run that starts but fails, or finds
// errors, exits with 1 instead.
int Usage() {
  std::cerr << "usage: velkora-content check [DIR] [--fix] [--dict FILE]\n"
               "       velkora-content bonus [DIR] [--dict FILE] [--threads N]\n"
               "       velkora-content stats [DIR] [--levels]\n"
               "       velkora-content words [DIR] --second FILE [--dict FILE]\n"
               "DIR defaults to the shipped content folder; FILE to "
            << tools::Dictionary::kDefaultPath << "\n";
  return 2;
}

}  // namespace

// One loop parses the options for every command before the command name is looked at, so an option
// that the chosen command does not use is accepted and ignored: "stats --fix" just prints the
// statistics.
int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  std::filesystem::path dir;
  std::filesystem::path dictionary = tools::Dictionary::kDefaultPath;
  std::filesystem::path second;
  bool fix = false, per_level = false;
  unsigned threads = 0;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--fix") {
      fix = true;
    } else if (arg == "--levels") {
      per_level = true;
    } else if (arg == "--dict" && i + 1 < argc) {
      // The ++i consumes the value, so the loop never sees it as an argument of its own. When
      // --dict comes last, the i + 1 < argc test fails and the argument falls through to the usage
      // error.
      dictionary = argv[++i];
    } else if (arg == "--second" && i + 1 < argc) {
      second = argv[++i];
    } else if (arg == "--threads" && i + 1 < argc) {
      threads = static_cast<unsigned>(std::stoul(argv[++i]));
    } else if (!arg.starts_with("--") && dir.empty()) {
      // Only the first plain argument becomes the directory; a second one finds dir already set
      // and ends in the usage text.
      dir = arg;
    } else {
      return Usage();
    }
  }
  // The default is filled in after the loop because an empty dir is how the loop knows that no
  // directory has been given yet.
  if (dir.empty()) dir = content::Content::DefaultDir();

  if (command == "check") {
    tools::ContentCheck check(dir, {fix, dictionary});
    std::vector<tools::Finding> findings = check.Run();
    size_t errors = 0, warnings = 0;
    for (const tools::Finding& f : findings) {
      std::cout << f.Line() << "\n";
      // Each comparison adds 0 or 1 to its counter.
      errors += f.kind == tools::Finding::Kind::kError;
      warnings += f.kind == tools::Finding::Kind::kWarning;
    }
    std::cout << dir.string() << ": " << errors << " errors, " << warnings << " warnings\n";
    // Warnings alone do not fail the run: 0 errors and 3 warnings exit with 0, 1 error exits with
    // 1.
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
  if (command == "words") {
    // Unlike --dict, --second has no default, so this command cannot run without it.
    if (second.empty()) return Usage();
    std::string error;
    tools::Dictionary main_list, second_list;
    // The || stops at the first failure, so the second list is not loaded once the main one has
    // failed.
    if (!main_list.LoadHunspell(dictionary, &error) || !second_list.LoadHunspell(second, &error)) {
      std::cerr << "velkora-content: " << error << "\n";
      return 1;
    }
    bool has_stoplist = false;
    std::vector<std::string> problems;
    tools::StopList stoplist =
        tools::StopList::Load(dir / tools::StopList::kFile, &has_stoplist, &problems);
    // A missing or faulty stop list ends the command here, before the word file is written.
    if (!has_stoplist || !problems.empty()) {
      std::cerr << "velkora-content: " << (dir / tools::StopList::kFile).string()
                << (has_stoplist ? ": has faults (run check)" : ": missing") << "\n";
      return 1;
    }
    std::vector<std::u16string> allowed;
    const tools::AllowList allow = tools::AllowList::Load(dir / "allow.txt", nullptr);
    for (const tools::AllowList::Entry& e : allow.Entries()) allowed.push_back(e.word);
    tools::WordCurator curator(main_list, second_list, stoplist);
    std::map<std::string, size_t> reasons;
    // Tallies every main-list word under the reason Rejects gives, with the empty reason meaning
    // kept. The allow list plays no part in this count, so "kept" can differ from the number of
    // words written below.
    for (const std::u16string& w : main_list.SortedWords()) ++reasons[curator.Rejects(w)];
    // The map is sorted by key, so the empty reason, if present, prints first.
    for (const auto& [why, n] : reasons)
      std::cout << (why.empty() ? "kept" : why) << ": " << n << "\n";
    std::vector<tools::WordCurator::Word> words = curator.Curate(allowed);
    if (!tools::WordCurator::Write(dir / tools::WordCurator::kFile, words, &error)) {
      std::cerr << "velkora-content: " << error << "\n";
      return 1;
    }
    std::cout << words.size() << " words written\n";
    return 0;
  }
  if (command == "stats") {
    tools::ContentStats::Print(dir, per_level, std::cout);
    return 0;
  }
  // An unknown command ends up here, after its options have been parsed but before any content is
  // read.
  return Usage();
}
