// The server in this process, with deadlines short enough to wait for.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "ConfigText.h"
#include "TempDir.h"
#include "TestClient.h"
#include "service/HttpServer.h"
#include "service/ServiceConfig.h"

namespace velkora::service {
namespace {

using std::chrono::milliseconds;
using test::TestClient;

// Serves one table, parsed from the default ConfigText, for its whole life. The generation stays 0
// because the replies never change.
class FixedReplies : public ReplySource {
 public:
  std::uint64_t generation() const override { return 0; }
  std::shared_ptr<const ReplyTable> current() const override { return table_; }

 private:
  std::shared_ptr<const ReplyTable> table_ =
      std::make_shared<const ReplyTable>(ServiceConfig::parse(test::ConfigText{}.text()));
};

// Runs a real server on a loopback port in its own thread for each test. Members are destroyed in
// reverse order, so replies_ outlives the server_ that was built on it.
class HttpServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_file_ = folder_.path("access.log");
    // Append mode puts each write at the end of the file, and the tests read the same file back by
    // its path.
    log_fd_ = ::open(log_file_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    HttpServer::Settings settings;
    // The three timeouts differ, so a test can choose which one its client runs into.
    settings.threads = 2;
    settings.read_timeout = milliseconds(300);
    settings.head_timeout = milliseconds(1000);
    settings.keep_alive_timeout = milliseconds(500);
    settings.access_log_fd = log_fd_;
    server_ = std::make_unique<HttpServer>(replies_, settings);
    std::string error;
    // Port 0 lets the system choose a free port, and bind returns the one chosen, so tests running
    // side by side do not collide.
    port_ = server_->bind("127.0.0.1", 0, error);
    ASSERT_GT(port_, 0) << error;
    thread_ = std::thread([this] { server_->run(); });
  }

  void TearDown() override {
    // The order matters: run() has to return before the join can finish, and the log descriptor is
    // closed only once the server thread can no longer write to it.
    server_->stop();
    thread_.join();
    ::close(log_fd_);
  }

  FixedReplies replies_;
  test::TempDir folder_;
  std::string log_file_;
  int log_fd_ = -1;
  std::unique_ptr<HttpServer> server_;
  int port_ = -1;
  std::thread thread_;
};

TEST_F(HttpServerTest, AHeadThatNeverEndsIsClosedUnanswered) {
  struct Case {
    const char* name;
    milliseconds trickle;  // a byte this often; 0: silence after the first part
  };
  // The silent client exceeds the 300 ms read timeout. The trickling one sends a byte about every
  // 100 ms, inside that timeout, so the 1000 ms limit on the whole head has to end it.
  for (const Case& c : {Case{"silent", milliseconds(0)}, Case{"trickling", milliseconds(100)}}) {
    const int fd = TestClient::connect_from("127.0.0.1", port_);
    ASSERT_GE(fd, 0);
    // No blank line follows, so the head stays incomplete however many bytes are added to the last
    // header.
    const std::string start = "GET /healthz HTTP/1.1\r\nHost: x\r\nX-Slow: ";
    ::send(fd, start.data(), start.size(), MSG_NOSIGNAL);
    const auto began = std::chrono::steady_clock::now();
    std::string reply;
    bool closed = false;
    // The 5 second cap ends the loop even when the server never closes, so the test fails instead
    // of hanging.
    while (!closed && std::chrono::steady_clock::now() - began < std::chrono::seconds(5)) {
      if (c.trickle.count() > 0) {
        ::send(fd, "s", 1, MSG_NOSIGNAL);
      }
      // When trickling, the short wait doubles as the pause between two bytes; otherwise one long
      // wait covers the whole case.
      reply += TestClient::read_until_closed(fd, c.trickle.count() > 0 ? 100 : 5000, closed);
    }
    ::close(fd);
    EXPECT_TRUE(closed) << c.name << ": still open after 5 s";
    EXPECT_EQ(reply, "") << c.name;
  }
  // Logged as timed out, its request line unread.
  std::this_thread::sleep_for(milliseconds(100));
  const std::string log = test::TempDir::read(log_file_);
  EXPECT_NE(log.find(" 127.0.0.1 \"-\" 408 0 "), std::string::npos) << log;
}

TEST_F(HttpServerTest, AnIdleConnectionIsClosedAfterItsReply) {
  const int fd = TestClient::connect_from("127.0.0.1", port_);
  const std::string request = "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n";
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  bool closed = false;
  // The request does not ask for the connection to be closed, so the read ends only when the
  // server drops the idle connection, after its 500 ms keep-alive timeout.
  const std::string reply = TestClient::read_until_closed(fd, 5000, closed);
  ::close(fd);
  EXPECT_TRUE(closed);
  EXPECT_EQ(reply.substr(0, 15), "HTTP/1.1 200 OK");
  EXPECT_EQ(reply.substr(reply.size() - 3), "ok\n");
}

TEST_F(HttpServerTest, StopsWithConnectionsOpen) {
  // One idle, one half-way through a head: stop() must not wait for either to time out.
  const int idle = TestClient::connect_from("127.0.0.1", port_);
  const int partial = TestClient::connect_from("127.0.0.1", port_);
  ::send(partial, "GET /", 5, MSG_NOSIGNAL);
  // Gives the server time to accept both connections and read the partial head before it is told
  // to stop.
  std::this_thread::sleep_for(milliseconds(100));
  const auto began = std::chrono::steady_clock::now();
  server_->stop();
  thread_.join();
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(3));
  // The server thread is already joined, and joining it again would throw. An empty thread gives
  // TearDown something to join; its second stop() must be harmless too.
  thread_ = std::thread([] {});
  ::close(idle);
  ::close(partial);
}

}  // namespace
}  // namespace velkora::service
