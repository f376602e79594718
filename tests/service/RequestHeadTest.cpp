/*
 * Checks RequestHead::measure, which looks at the bytes received so far and reports the length of
 * a complete head or the status to refuse it with. Both values at 0 mean that more bytes are
 * needed.
 */
#include <gtest/gtest.h>

#include "service/RequestHead.h"

namespace velkora::service {
namespace {

TEST(RequestHead, MeasureFindsTheEndOrTheLimitBroken) {
  // Limits of 16 bytes a line and 64 a head, so the edges are easy to see.
  const std::string line16(16, 'a');
  const std::string line17(17, 'a');
  const std::string header = "h: " + std::string(11, 'v') + "\r\n";  // 16 bytes
  const std::string request = "GET / HTTP/1.1\r\n";                 // 16 bytes
  const std::string last = "h: " + std::string(9, 'v') + "\r\n";   // 14 bytes
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t length;
    int refusal;
  };
  // In the first case 16 + 9 + 2 = 27 bytes, so the pipelined request is not counted. At the head
  // limit, 16 + 16 + 16 + 14 + 2 = 64 passes and one byte more gives 431. The line limit leaves
  // out the line ending: 16 letters pass, while 17 are refused even before a line ending arrives.
  const Case cases[] = {
      {"complete, a pipelined request after it", "GET / HTTP/1.1\r\nHost: x\r\n\r\nGET /", 27, 0},
      {"headers still coming", "GET / HTTP/1.1\r\nHost: x\r\n", 0, 0},
      {"request line at the limit", line16 + "\r\n\r\n", 20, 0},
      {"request line at the limit, its CR waiting for the LF", line16 + "\r", 0, 0},
      {"request line over the limit", line17 + "\r\n\r\n", 0, 414},
      {"request line over the limit before it ends", line17, 0, 414},
      {"header line over the limit", "GET\r\nh: " + std::string(14, 'v') + "\r\n\r\n", 0, 431},
      {"head at the limit", request + header + header + last + "\r\n", 64, 0},
      {"head over the limit", request + header + header + "x" + last + "\r\n", 0, 431},
      {"endless short headers", request + header + header + header + header + "h", 0, 431},
  };
  for (const Case& c : cases) {
    const RequestHead::Extent extent = RequestHead::measure(c.bytes, 16, 64);
    EXPECT_EQ(extent.length, c.length) << c.name;
    EXPECT_EQ(extent.refusal, c.refusal) << c.name;
  }
}

}  // namespace
}  // namespace velkora::service
