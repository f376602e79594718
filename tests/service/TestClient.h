#pragma once

#include <map>
#include <memory>
#include <string>

namespace velkora::service::test {

/// A libcurl client that asks as the game does: GET with "Cache-Control: max-age=0, no-cache,
/// no-store" and "Pragma: no-cache", its connection kept open from one call to the next.
class TestClient {
 public:
  struct Reply {
    bool sent = false;  ///< false: no HTTP reply at all (error says why)
    std::string error;
    long status = 0;
    std::string body;
    std::multimap<std::string, std::string> headers;  ///< names in lower case

    std::string header(const std::string& lower_case_name) const;
  };

  TestClient();
  ~TestClient();
  TestClient(const TestClient&) = delete;
  TestClient& operator=(const TestClient&) = delete;

  Reply get(const std::string& url) { return request("GET", url); }
  /// METHOD is sent as given; HEAD asks for no body.
  Reply request(const std::string& method, const std::string& url);

  /// Connections this client has opened so far.
  long connections_opened() const { return connections_; }

  /// Sends BYTES on a new connection and returns everything read until the server closes it
  /// (or two seconds of silence).
  static std::string raw(int port, const std::string& bytes);

  /// A socket connected to 127.0.0.1:PORT from the loopback address FROM (127.0.0.2 makes
  /// another client as far as the server can tell), or -1.
  static int connect_from(const std::string& from, int port);

  /// Everything that arrives on FD until the server closes it or TIMEOUT passes; CLOSED tells
  /// which.
  static std::string read_until_closed(int fd, int timeout_ms, bool& closed);

 private:
  void* curl_;
  long connections_ = 0;
};

}  // namespace velkora::service::test
