/*
 * Turns the argument list into a CommandLine whose member initialisers supply the defaults, so an
 * option that is not given leaves its default in place. parse() walks the list once and takes
 * values as "--option VALUE" or "--option=VALUE"; when an option is repeated, the last one wins.
 * Numbers go through parse_integer() and the address through set_listen(), and bad input leaves as
 * std::invalid_argument, so the caller gets no half-filled object. The list must not contain the
 * program's name, which would be taken for an unknown option.
 */
#include "service/CommandLine.h"

#include <charconv>

namespace velkora::service {

namespace {

// Both bounds are inclusive, and WHAT opens the error message. from_chars skips no blanks and
// takes no plus sign, so " 80" and "+80" are refused, as is a number too large for long long.
long long parse_integer(const std::string& text, long long smallest, long long largest,
                        const std::string& what) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops without an error at the first character that does not fit, so END must be
  // compared too: "80x" would otherwise pass as 80.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
      value < smallest || value > largest) {
    throw std::invalid_argument(what + " must be a number from " + std::to_string(smallest) +
                                " to " + std::to_string(largest) + ", not \"" + text + "\"");
  }
  return value;
}

}  // namespace

void CommandLine::set_listen(const std::string& value) {
  // The last colon separates the port, which leaves the colons of an IPv6 address in the host
  // part: "[::1]:8080" splits into "[::1]" and "8080".
  const auto colon = value.rfind(':');
  if (colon == std::string::npos) {
    throw std::invalid_argument("--listen wants HOST:PORT, not \"" + value + "\"");
  }
  std::string address = value.substr(0, colon);
  if (address.size() >= 2 && address.front() == '[' && address.back() == ']') {
    // Without brackets "::1:8080" could be a whole address or an address with a port, so it is
    // refused rather than split.
    address = address.substr(1, address.size() - 2);
  } else if (address.find(':') != std::string::npos) {
    throw std::invalid_argument("--listen: write an IPv6 address in brackets, as [::1]:8080");
  }
  if (address.empty()) {
    throw std::invalid_argument(
        "--listen: the host is missing (0.0.0.0 listens on every interface)");
  }
  // The port is checked before either member is assigned, so a bad value leaves both host and port
  // as they were.
  port = static_cast<int>(parse_integer(value.substr(colon + 1), 0, 65535, "--listen: the port"));
  host = address;
}

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string option = args[i];
    std::string value;
    bool has_value = false;
    // Only arguments that begin with "--" are split, and at the first equals sign, so
    // "--config=a=b" names the file "a=b". has_value tells "--config=" with its empty value from
    // "--config", which takes the next argument.
    if (const auto equals = option.find('=');
        option.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = option.substr(equals + 1);
      option.resize(equals);
      has_value = true;
    }
    // Advances the loop's own index, so each option may call this once at most. The next argument
    // is taken whatever it looks like: in "--config --help" the file is named "--help".
    const auto take_value = [&]() -> std::string {
      if (has_value) {
        return value;
      }
      if (i + 1 >= args.size()) {
        throw std::invalid_argument(option + " needs a value");
      }
      return args[++i];
    };

    if (option == "--help" || option == "-h" || option == "--version") {
      if (has_value) {
        throw std::invalid_argument(option + " takes no value");
      }
      (option == "--version" ? line.version : line.help) = true;
    } else if (option == "--config") {
      line.config_file = take_value();
    } else if (option == "--listen") {
      line.set_listen(take_value());
    } else if (option == "--threads") {
      // The smallest accepted value is 1, so the default of 0 can be had only by leaving the
      // option out.
      line.threads = static_cast<std::size_t>(parse_integer(take_value(), 1, 1024, "--threads"));
    } else if (option == "--max-connections") {
      line.max_connections =
          static_cast<std::size_t>(parse_integer(take_value(), 1, 1'000'000, "--max-connections"));
    } else if (option == "--max-connections-per-client") {
      line.max_connections_per_client = static_cast<std::size_t>(
          parse_integer(take_value(), 1, 1'000'000, "--max-connections-per-client"));
    } else {
      // Quotes args[i] rather than option, so the message shows the argument as typed, with any
      // "=value" part.
      throw std::invalid_argument("unknown option \"" + args[i] + "\"");
    }
  }
  // Checked after the loop because --help and --version work without a config file and may stand
  // anywhere in the list.
  if (!line.help && !line.version && line.config_file.empty()) {
    throw std::invalid_argument("no config file given (--config FILE)");
  }
  return line;
}

// The defaults named in this text repeat the member initialisers in the header, so the two must
// change together.
std::string CommandLine::usage() {
  return "usage: velkora-service --config FILE [--listen HOST:PORT] [--threads N]\n"
         "                       [--max-connections N] [--max-connections-per-client N]\n"
         "       velkora-service --help | --version\n"
         "\n"
         "Serves the Velkora game's web service: its newest version, server banner and store "
         "promo,\n"
         "as FILE says. FILE is read again on SIGHUP and whenever it changes; a file that does "
         "not\n"
         "parse is refused and the last good one stays in force.\n"
         "\n"
         "  --config FILE       the config file (see velkora.conf for its form)\n"
         "  --listen HOST:PORT  where to listen (default 127.0.0.1:8080; [::1]:8080 for IPv6;\n"
         "                      port 0 takes a free port and names it on standard error)\n"
         "  --threads N         I/O threads, each serving many connections (default: one per "
         "CPU)\n"
         "  --max-connections N open connections at most; more are refused (default 10000)\n"
         "  --max-connections-per-client N\n"
         "                      open connections from one address at most (default 256)\n"
         "  --help              this text\n"
         "  --version           the service's version\n"
         "\n"
         "One access-log line per request goes to standard output, everything else to standard "
         "error.\n"
         "Exit status: 0 after SIGTERM or SIGINT, 1 when it cannot listen, 2 for a bad option or "
         "config.\n";
}

}  // namespace velkora::service
