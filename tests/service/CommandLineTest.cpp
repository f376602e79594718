/*
 * Checks how CommandLine::parse turns an argument list, without the program name, into settings or
 * refuses it with std::invalid_argument. Most accepted and refused inputs sit in tables whose text
 * is streamed into the failure message. Only help and version are accepted without a config file.
 */
#include <gtest/gtest.h>

#include "service/CommandLine.h"

namespace velkora::service {
namespace {

TEST(CommandLine, ConfigAloneServesOnLoopback8080) {
  const CommandLine line = CommandLine::parse({"--config", "service/velkora.conf"});
  EXPECT_EQ(line.config_file, "service/velkora.conf");
  EXPECT_EQ(line.host, "127.0.0.1");
  EXPECT_EQ(line.port, 8080);
  EXPECT_FALSE(line.help);
  EXPECT_FALSE(line.version);
}

TEST(CommandLine, ListenAddresses) {
  struct Case {
    const char* listen;
    const char* host;
    int port;
  };
  // Covers both ends of the port range, 0 and 65535. The brackets around an IPv6 address only
  // separate it from the port, so "[::1]:8081" yields the host "::1".
  for (const Case& c :
       {Case{"0.0.0.0:80", "0.0.0.0", 80}, Case{"[::1]:8081", "::1", 8081},
        Case{"localhost:0", "localhost", 0}, Case{"10.1.2.3:65535", "10.1.2.3", 65535}}) {
    const CommandLine line = CommandLine::parse({"--listen", c.listen, "--config", "f"});
    EXPECT_EQ(line.host, c.host) << c.listen;
    EXPECT_EQ(line.port, c.port) << c.listen;
  }
  // An option may carry its value after an equals sign or as the next argument, and both forms may
  // be mixed in one call.
  const CommandLine joined =
      CommandLine::parse({"--config=f", "--listen=127.0.0.2:9000", "--threads=8",
                          "--max-connections", "20000", "--max-connections-per-client=2000"});
  EXPECT_EQ(joined.config_file, "f");
  EXPECT_EQ(joined.host, "127.0.0.2");
  EXPECT_EQ(joined.port, 9000);
  EXPECT_EQ(joined.threads, 8u);
  EXPECT_EQ(joined.max_connections, 20000u);
  EXPECT_EQ(joined.max_connections_per_client, 2000u);
}

TEST(CommandLine, HelpAndVersionNeedNoConfig) {
  EXPECT_TRUE(CommandLine::parse({"--help"}).help);
  EXPECT_TRUE(CommandLine::parse({"-h"}).help);
  EXPECT_TRUE(CommandLine::parse({"--version"}).version);
}

TEST(CommandLine, RefusesBadArguments) {
  // Each list breaks one rule: a missing config or value, an unknown option, a stray argument, or
  // a value out of range. "::1:8080" is refused because without brackets the end of the address is
  // unclear, and 65536 is one past the highest port. Counts must be at least 1, and a flag such as
  // --help takes no value.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--listen", "127.0.0.1:8080"},
      {"--config"},
      {"--config", "f", "--port", "80"},
      {"--config", "f", "extra"},
      {"--config", "f", "--listen", "127.0.0.1"},
      {"--config", "f", "--listen", "::1:8080"},
      {"--config", "f", "--listen", ":8080"},
      {"--config", "f", "--listen", "127.0.0.1:65536"},
      {"--config", "f", "--listen", "127.0.0.1:http"},
      {"--config", "f", "--listen", "127.0.0.1:-1"},
      {"--config", "f", "--threads", "0"},
      {"--config", "f", "--threads", "many"},
      {"--config", "f", "--max-connections", "0"},
      {"--config", "f", "--max-connections-per-client", "-5"},
      {"--config", "f", "--max-connections-per-client"},
      {"--help=yes"},
  };
  for (const auto& args : cases) {
    // Only labels the failure, since the cases have no names; an empty list prints as an empty
    // label.
    std::string joined;
    for (const auto& arg : args) {
      joined += arg + " ";
    }
    EXPECT_THROW(CommandLine::parse(args), std::invalid_argument) << joined;
  }
}

}  // namespace
}  // namespace velkora::service
