// velkora-sim: the automation driver (see docs/automation.md).
#include <fstream>
#include <iostream>

#include "backends/headless/SimDriver.h"

int main(int argc, char** argv) {
  velkora::app::SimOptions options;
  std::optional<std::string> script;
  std::string error;
  // A false result has two meanings: an empty error means only the usage was asked for (standard
  // output, exit 0), a filled one means bad arguments (standard error, exit 2).
  if (!velkora::app::ParseSimArgs(argc, argv, options, script, error)) {
    std::ostream& o = error.empty() ? std::cout : std::cerr;
    if (!error.empty()) o << "velkora-sim: " << error << "\n";
    o << "usage: velkora-sim [--data DIR] [--content DIR] [--seed N] "
         "[--now YYYY-MM-DDTHH:MM:SS] [--utc-offset MINUTES] [SCRIPT]\n";
    return error.empty() ? 0 : 2;
  }
  velkora::app::SimDriver driver(options);
  // No script, or "-", reads the commands from standard input.
  if (script && *script != "-") {
    std::ifstream in(*script);
    if (!in) {
      std::cerr << "velkora-sim: cannot read " << *script << "\n";
      return 2;
    }
    return driver.Run(in, std::cout, std::cerr);
  }
  return driver.Run(std::cin, std::cout, std::cerr);
}
