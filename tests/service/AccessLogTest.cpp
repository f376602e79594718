/*
 * Checks the exact text AccessLog::format builds from a request's facts and a fixed time, so a
 * whole line can be compared as one string. It covers an ordinary request, one with hostile bytes
 * and an overlong target, and one that has no request line.
 */
#include <gtest/gtest.h>

#include "service/AccessLog.h"

namespace velkora::service {
namespace {

constexpr std::time_t some_time = 1766484360;  // 2025-12-23T10:06:00Z

TEST(AccessLog, OneLineWithTheRequestsFacts) {
  const std::string line = AccessLog::format(
      {
          .client = "127.0.0.1",
          .method = "GET",
          .target = "/exploration/Velkora/GetVersion.php",
          .version = "HTTP/1.1",
          .status = 200,
          .body_bytes = 1,
          .duration = std::chrono::microseconds(1085),
          .user_agent = "curl/7.88.1",
      },
      some_time);
  // 1085 microseconds come out as 1.085, so the duration is written in milliseconds with three
  // decimals.
  EXPECT_EQ(line,
            "2025-12-23T10:06:00Z 127.0.0.1 \"GET /exploration/Velkora/GetVersion.php HTTP/1.1\" "
            "200 1 1.085 "
            "\"curl/7.88.1\"\n");
}

TEST(AccessLog, WhatTheClientSentCannotForgeOrBreakLines) {
  const std::string long_target = "/" + std::string(2000, 'a');
  const std::string line = AccessLog::format(
      {
          .client = "::1",
          .method = "GET",
          .target = long_target,
          .version = "HTTP/1.1",
          .status = 404,
          .user_agent = "x\"\n2025-12-23T10:06:00Z 10.0.0.1 \"GET / HTTP/1.1\" 200\r\\\xd8\xa8",
      },
      some_time);
  // The only newline is the one that ends the line, so the one inside the user agent was not
  // copied through.
  EXPECT_EQ(line.find('\n'), line.size() - 1);
  EXPECT_EQ(line.find('\r'), std::string::npos);
  // The 2001-byte target is cut after 512 bytes, the slash and 511 letters, and three dots mark
  // the cut.
  EXPECT_NE(line.find(" \"GET /" + std::string(511, 'a') + "... HTTP/1.1\" 404 "),
            std::string::npos)
      << line;
  // Quotes, backslashes, control bytes and bytes outside ASCII each become \xNN, so the quoted
  // field cannot be closed early.
  EXPECT_NE(line.find("\"x\\x22\\x0a2025-12-23T10:06:00Z 10.0.0.1 \\x22GET / HTTP/1.1\\x22 "
                      "200\\x0d\\x5c\\xd8\\xa8\"\n"),
            std::string::npos)
      << line;
}

TEST(AccessLog, RequestsThatCouldNotBeReadShowADash) {
  const std::string line =
      AccessLog::format({.client = "127.0.0.1", .status = 414, .body_bytes = 13}, some_time);
  // With method, target and version left unset, one quoted dash stands for all three.
  EXPECT_EQ(line, "2025-12-23T10:06:00Z 127.0.0.1 \"-\" 414 13 0.000 \"-\"\n");
}

}  // namespace
}  // namespace velkora::service
