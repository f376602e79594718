// The real velkora-service binary, started on a free port and stopped by its process id.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <ctime>
#include <thread>

#include "ConfigText.h"
#include "ServiceProcess.h"
#include "TempDir.h"
#include "TestClient.h"

namespace velkora::service {
namespace {

using test::ConfigText;
using test::ServiceProcess;
using test::TempDir;
using test::TestClient;

// Paths are matched with regard to case: HealthzAndUnknownPaths expects 404 for the same version
// path with a lower-case "velkora".
constexpr const char* version_path = "/exploration/Velkora/GetVersion.php";
constexpr const char* banner_path = "/exploration/Velkora/GetBanner.php";
constexpr const char* promo_path = "/exploration/Velkora/GetTabligh.php";

// Each test gets its own folder, config file and process, so nothing one test writes or reloads
// reaches another. A test calls start() first; whatever process is still held in service_ at the
// end must then pass the checks in TearDown.
class ServiceProcessTest : public ::testing::Test {
 protected:
  // The config is written before the process starts, because the binary reads it at start and
  // exits on a bad one. The reference stays valid until service_ is reset or start() is called
  // again.
  ServiceProcess& start(const ConfigText& config, const std::vector<std::string>& extra = {}) {
    config_file_ = folder_.write("velkora.conf", config.text());
    service_ = ServiceProcess::listening(config_file_, extra);
    return *service_;
  }

  // Runs after a failed ASSERT too. A test that stops the service itself resets service_
  // afterwards, so that the process is not stopped twice; a test that never calls start() leaves
  // it null and skips these checks.
  void TearDown() override {
    if (service_) {
      // stop() reports 128 + N for a process killed by signal N, so a service that did not handle
      // SIGTERM would give 143 here. Zero means it ended by itself.
      EXPECT_EQ(service_->stop(), 0) << service_->standard_error();
      EXPECT_NE(service_->standard_error().find("velkora-service: stopped"), std::string::npos);
    }
  }

  // Without a line end, find() gives npos and the whole text comes back, so an empty reply or
  // "<connect failed>" shows up in the failed comparison as it is.
  std::string status_line(const std::string& raw_reply) const {
    return raw_reply.substr(0, raw_reply.find("\r\n"));
  }

  TempDir folder_;
  std::string config_file_;
  // Declared after folder_, so it is destroyed first: the process is gone before the folder with
  // its config is removed.
  std::unique_ptr<ServiceProcess> service_;
};

TEST_F(ServiceProcessTest, AnswersTheGameWithTheConfigsBodies) {
  struct Case {
    const char* name;
    ConfigText config;
    const char* version;
    const char* banner;
    const char* promo;
  };
  // Empty fields keep their separators. With the link empty and the banner off, the body is the
  // number, nothing, then the flag: "2;;false". The promo with neither number nor link is ";;1".
  ConfigText off;
  off.banner_show = "false";
  off.promo_show = "true";  // not the promo's "on": still comes out as "1"
  off.banner_link = "";
  off.promo_number = "";
  off.promo_link = "";
  const Case cases[] = {
      {"switched on", ConfigText{}, "7", "2;https://example.org/banner?id=2;true",
       "5;https://example.org/promo;1"},
      {"banner off, empty fields", off, "7", "2;;false", ";;1"},
  };
  // Each case has a process and a client of its own, since the port is picked afresh at every
  // start and a kept connection would lead to the process before.
  for (const Case& c : cases) {
    ServiceProcess& service = start(c.config);
    TestClient client;
    for (const auto& [path, body] :
         {std::pair{version_path, c.version}, std::pair{banner_path, c.banner},
          std::pair{promo_path, c.promo}}) {
      const TestClient::Reply reply = client.get(service.url(path));
      // Fatal, because without a reply the status, headers and date below would only add
      // misleading failures.
      ASSERT_TRUE(reply.sent) << c.name << " " << path << ": " << reply.error;
      EXPECT_EQ(reply.status, 200) << c.name << " " << path;
      EXPECT_EQ(reply.body, body) << c.name << " " << path;
      EXPECT_EQ(reply.header("cache-control"), "no-store") << path;
      EXPECT_EQ(reply.header("content-type"), "text/plain; charset=utf-8") << path;
      // header() returns an empty string for a header that is not there, so this checks that
      // Accept-Ranges is not sent.
      EXPECT_EQ(reply.header("accept-ranges"), "") << "ranges are never honoured";

      std::tm date{};
      const std::string date_text = reply.header("date");
      ASSERT_NE(strptime(date_text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &date), nullptr)
          << date_text;
      // timegm reads the fields as UTC, which is what the GMT in the header means; mktime would
      // shift them by the local time zone. The five seconds leave room for whole-second rounding
      // and a slow machine.
      EXPECT_LT(std::abs(std::difftime(timegm(&date), std::time(nullptr))), 5.0) << date_text;

      // HEAD must announce the length GET would send, yet send no body: for the version "7" that
      // is Content-Length 1 and an empty body.
      const TestClient::Reply head = client.request("HEAD", service.url(path));
      EXPECT_EQ(head.status, 200) << path;
      EXPECT_EQ(head.body, "") << path;
      EXPECT_EQ(head.header("content-length"), std::to_string(std::string(body).size())) << path;
    }
    EXPECT_EQ(service.stop(), 0);
    // Already stopped and checked, so TearDown must not find it again after the last case.
    service_.reset();
  }
}

TEST_F(ServiceProcessTest, HealthzAndUnknownPaths) {
  ServiceProcess& service = start(ConfigText{});
  TestClient client;
  const TestClient::Reply health = client.get(service.url("/healthz"));
  EXPECT_EQ(health.status, 200);
  EXPECT_EQ(health.body, "ok\n");
  EXPECT_EQ(health.header("cache-control"), "no-store");

  // Near misses of a served path (other case, trailing slash, added suffix, encoded zero byte) and
  // paths that point at files. All must get the same plain 404, so a path counts only when it
  // matches as a whole.
  for (const char* path :
       {"/", "/exploration/Velkora/", "/exploration/velkora/GetVersion.php",
        "/exploration/Velkora/GetVersion.php/", "/exploration/Velkora/GetBanner.php.bak",
        "/velkora.conf", "/../../../../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd",
        "/exploration/Velkora/GetVersion.php%00.txt"}) {
    const TestClient::Reply reply = client.get(service.url(path));
    EXPECT_EQ(reply.status, 404) << path;
    EXPECT_EQ(reply.body, "Not Found\n") << path;
    EXPECT_EQ(reply.header("cache-control"), "no-store") << path;
    EXPECT_FALSE(reply.header("date").empty()) << path;
  }
  // A query string does not change what is asked for.
  EXPECT_EQ(client.get(service.url("/exploration/Velkora/GetVersion.php?v=6")).body, "7");
}

// The path is one that GET answers, so the 405 can only come from the method.
TEST_F(ServiceProcessTest, OtherMethodsAre405) {
  ServiceProcess& service = start(ConfigText{});
  for (const char* method : {"POST", "PUT", "DELETE", "PATCH", "OPTIONS"}) {
    // A new client per method means a new connection, so the result does not depend on what the
    // service did with the connection after the last refusal.
    TestClient client;
    const TestClient::Reply reply = client.request(method, service.url(version_path));
    EXPECT_EQ(reply.status, 405) << method;
    EXPECT_EQ(reply.header("allow"), "GET, HEAD") << method;
    EXPECT_EQ(reply.header("cache-control"), "no-store") << method;
  }
  // Methods cpp-httplib does not know, and a body that is never read.
  const std::string brew = TestClient::raw(
      service.port(), "BREW /exploration/Velkora/GetVersion.php HTTP/1.1\r\nHost: x\r\n\r\n");
  // Sent as raw bytes, so the method reaches the service exactly as spelled here.
  EXPECT_EQ(status_line(brew), "HTTP/1.1 405 Method Not Allowed");
  EXPECT_NE(brew.find("Allow: GET, HEAD\r\n"), std::string::npos);
  // raw() sends at most 4096 bytes at a time and reads in between, so the service may answer while
  // most of the 20000 body bytes are still to come.
  const std::string post = TestClient::raw(service.port(),
                                           "POST /exploration/Velkora/GetVersion.php "
                                           "HTTP/1.1\r\nHost: x\r\nContent-Length: 20000\r\n\r\n" +
                                               std::string(20000, 'x'));
  EXPECT_EQ(status_line(post), "HTTP/1.1 405 Method Not Allowed");
  // The search starts at index 1 to skip the status line at index 0. A second match would mean
  // that body bytes were parsed as a request and answered.
  EXPECT_EQ(post.find("HTTP/1.1", 1), std::string::npos) << "the body was read as another request";
}

TEST_F(ServiceProcessTest, OverlongAndBrokenRequestsAreRefused) {
  ServiceProcess& service = start(ConfigText{});
  struct Case {
    const char* name;
    std::string request;
    const char* status;
  };
  // Each line has 54 to 56 bytes, well below the 9000 of the long-line case, but the 400 lines add
  // up to 22290 bytes. That way the head as a whole is too large and no single line is.
  const std::string many_headers = [] {
    std::string headers;
    for (int i = 0; i < 400; ++i) {
      headers += "X-Filler-" + std::to_string(i) + ": " + std::string(40, 'f') + "\r\n";
    }
    return headers;
  }();
  // The "endless headers" case has no empty line at its end, so the service has to refuse about 89
  // kB of headers without waiting for the head to be complete.
  const Case cases[] = {
      {"long request line", "GET /" + std::string(9000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n",
       "HTTP/1.1 414 URI Too Long"},
      {"huge request line", "GET /" + std::string(100000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n",
       "HTTP/1.1 414 URI Too Long"},
      {"long header line",
       std::string("GET / HTTP/1.1\r\nHost: x\r\nX-Long: ") + std::string(9000, 'b') + "\r\n\r\n",
       "HTTP/1.1 431 Request Header Fields Too Large"},
      {"too many headers", "GET / HTTP/1.1\r\nHost: x\r\n" + many_headers + "\r\n",
       "HTTP/1.1 431 Request Header Fields Too Large"},
      {"endless headers",
       "GET / HTTP/1.1\r\nHost: x\r\n" + many_headers + many_headers + many_headers + many_headers,
       "HTTP/1.1 431 Request Header Fields Too Large"},
      {"not HTTP", "hello\r\n\r\n", "HTTP/1.1 400 Bad Request"},
      {"header line without a colon", "GET /healthz HTTP/1.1\r\nHost: x\r\nBroken line\r\n\r\n",
       "HTTP/1.1 400 Bad Request"},
      {"unknown version", "GET / HTTP/3.0\r\n\r\n", "HTTP/1.1 400 Bad Request"},
  };
  // Every request goes over its own connection. The refusal must also announce the close, since
  // after a head that was not accepted there is no sure place where a next request would begin.
  for (const Case& c : cases) {
    const std::string reply = TestClient::raw(service.port(), c.request);
    EXPECT_EQ(status_line(reply), c.status) << c.name;
    EXPECT_NE(reply.find("Cache-Control: no-store\r\n"), std::string::npos) << c.name;
    EXPECT_NE(reply.find("Connection: close\r\n"), std::string::npos) << c.name;
  }
  // None of it harmed the service.
  TestClient client;
  EXPECT_EQ(client.get(service.url(version_path)).body, "7");
}

// connections_opened() adds up the new connections libcurl reports for each request: 1 for the
// first and 0 for each one that reuses it. A single close by the service within the 50 requests
// would make it 2.
TEST_F(ServiceProcessTest, KeepsAConnectionOpenForManyRequests) {
  ServiceProcess& service = start(ConfigText{});
  TestClient client;
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(client.get(service.url(i % 2 == 0 ? banner_path : version_path)).status, 200) << i;
  }
  EXPECT_EQ(client.connections_opened(), 1);
}

// Five requests go out back to back and four replies are expected. The Range header is ignored,
// HEAD gives a length of 3 with no body, the unknown path does not end the connection, and the
// request after "Connection: close" gets no answer.
TEST_F(ServiceProcessTest, AnswersPipelinedRequestsInOrder) {
  ServiceProcess& service = start(ConfigText{});
  const std::string reply = TestClient::raw(
      service.port(),
      "GET /exploration/Velkora/GetVersion.php HTTP/1.1\r\nHost: x\r\nRange: bytes=0-0\r\n\r\n"
      "HEAD /healthz HTTP/1.1\r\nHost: x\r\n\r\n"
      "\r\n"  // an empty line before a request line is ignored
      "GET /nope HTTP/1.1\r\nHost: x\r\n\r\n"
      "GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"
      "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
  // The dates vary from run to run, so each is replaced by a fixed text to allow one exact
  // comparison of the whole stream.
  std::string without_dates = reply;
  for (std::size_t at = 0; (at = without_dates.find("Date: ", at)) != std::string::npos;) {
    const std::size_t end = without_dates.find("\r\n", at);
    without_dates.replace(at, end - at, "Date: D");
    // "Date: D" is 7 characters long. Stepping past it keeps the next search from finding the same
    // header for ever.
    at += 7;
  }
  const std::string head = "Content-Type: text/plain; charset=utf-8\r\n";
  EXPECT_EQ(without_dates,
            "HTTP/1.1 200 OK\r\n" + head +
                "Content-Length: 1\r\nDate: D\r\nCache-Control: no-store\r\n\r\n7"
                "HTTP/1.1 200 OK\r\n" +
                head +
                "Content-Length: 3\r\nDate: D\r\nCache-Control: no-store\r\n\r\n"
                "HTTP/1.1 404 Not Found\r\n" +
                head +
                "Content-Length: 10\r\nDate: D\r\nCache-Control: no-store\r\n\r\nNot Found\n"
                "HTTP/1.1 200 OK\r\n" +
                head +
                "Content-Length: 3\r\nDate: D\r\nCache-Control: no-store\r\nConnection: "
                "close\r\n\r\nok\n")
      << "a whole range, no body for HEAD, and nothing after Connection: close";
}

// With 2 threads and 100 connections, a service that tied a thread to each open connection would
// leave the third one unanswered. No per-client limit is passed, so the default has to allow 100
// connections from one address.
TEST_F(ServiceProcessTest, HoldsManyMoreOpenConnectionsThanItHasThreads) {
  constexpr int clients = 100;
  ServiceProcess& service = start(ConfigText{}, {"--threads", "2"});
  std::vector<int> sockets;
  for (int i = 0; i < clients; ++i) {
    const int fd = TestClient::connect_from("127.0.0.1", service.port());
    ASSERT_GE(fd, 0);
    sockets.push_back(fd);
  }
  const std::string request = "GET /exploration/Velkora/GetVersion.php HTTP/1.1\r\nHost: x\r\n\r\n";
  // The second round shows that the connections were kept open after their first reply and are
  // still served.
  for (int round = 0; round < 2; ++round) {
    for (const int fd : sockets) {
      ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL),
                static_cast<ssize_t>(request.size()));
      // The poll puts a limit on the wait, so an unanswered connection fails the test instead of
      // blocking it in recv.
      pollfd entry{fd, POLLIN, 0};
      ASSERT_EQ(::poll(&entry, 1, 5000), 1) << "no reply within 5 s on connection " << fd;
      char buffer[1024];
      const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
      ASSERT_GT(got, 0);
      EXPECT_EQ(std::string(buffer, 15), "HTTP/1.1 200 OK");
    }
  }
  for (const int fd : sockets) {
    ::close(fd);
  }
}

TEST_F(ServiceProcessTest, SlowClientsStarveNoOtherClient) {
  // Hundreds of connections trickle their heads, a byte a second each: every probe from
  // another address is still answered, on a new connection each time.
  constexpr int slow_clients = 300;
  ServiceProcess& service =
      start(ConfigText{}, {"--threads", "2", "--max-connections-per-client", "1000"});
  std::vector<int> slow;
  for (int i = 0; i < slow_clients; ++i) {
    const int fd = TestClient::connect_from("127.0.0.1", service.port());
    ASSERT_GE(fd, 0);
    // The header line is left open on purpose. Each later "s" only makes it longer, so the head is
    // never complete and no reply is due.
    const std::string start = "GET /healthz HTTP/1.1\r\nX-Slow: ";
    ASSERT_EQ(::send(fd, start.data(), start.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(start.size()));
    slow.push_back(fd);
  }
  const std::string probe = "GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
  for (int round = 0; round < 4; ++round) {
    // Taken before the probes run, so their time counts towards the second. Four rounds take about
    // 4 s when probes are answered promptly, which stays below the 10 s head deadline that would
    // end the slow connections.
    const auto round_end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (const int fd : slow) {
      ::send(fd, "s", 1, MSG_NOSIGNAL);
    }
    for (int i = 0; i < 3; ++i) {
      const int fd = TestClient::connect_from("127.0.0.2", service.port());
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::send(fd, probe.data(), probe.size(), MSG_NOSIGNAL),
                static_cast<ssize_t>(probe.size()));
      bool closed = false;
      // Generous, yet well under the 10 s head deadline that freed a thread per connection.
      const std::string reply = TestClient::read_until_closed(fd, 5000, closed);
      ::close(fd);
      EXPECT_TRUE(closed) << "round " << round << ": the probe was not answered in 5 s";
      EXPECT_EQ(reply.substr(0, 15), "HTTP/1.1 200 OK") << "round " << round;
    }
    std::this_thread::sleep_until(round_end);
  }
  // The slow ones were held all along, neither refused nor dropped: nothing came back yet.
  int held = 0;
  // A poll with no wait returns 0 only when there is nothing to read and no hang-up. A reply or a
  // close from the service would make it 1, and that connection would not count as held.
  for (const int fd : slow) {
    pollfd entry{fd, POLLIN, 0};
    held += ::poll(&entry, 1, 0) == 0 ? 1 : 0;
    ::close(fd);
  }
  EXPECT_EQ(held, slow_clients);
}

TEST_F(ServiceProcessTest, CapsConnectionsInTotalAndPerClient) {
  ServiceProcess& service = start(
      ConfigText{}, {"--max-connections", "5", "--max-connections-per-client", "3"});
  const std::string request = "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n";
  // Answered once, so the connection is surely counted before the next one comes.
  const auto open_served = [&](const char* from) {
    // On success the socket stays open and belongs to the caller, which is what keeps its place
    // taken.
    const int fd = TestClient::connect_from(from, service.port());
    EXPECT_GE(fd, 0) << from;
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    char buffer[512];
    pollfd entry{fd, POLLIN, 0};
    const bool answered = ::poll(&entry, 1, 5000) == 1 && ::recv(fd, buffer, sizeof buffer, 0) > 0 &&
                          std::string(buffer, 15) == "HTTP/1.1 200 OK";
    return answered ? fd : -1;
  };
  const auto refused = [&](const char* from) {
    const int fd = TestClient::connect_from(from, service.port());
    bool closed = false;
    const std::string reply = TestClient::read_until_closed(fd, 5000, closed);
    ::close(fd);
    // The close is what must happen; the 503 is optional, as it can be lost when the connection is
    // reset. rfind with position 0 tests whether the reply starts with that text.
    return closed && (reply.empty() || reply.rfind("HTTP/1.1 503 Service Unavailable\r\n", 0) == 0);
  };

  std::vector<int> open;
  for (const char* from : {"127.0.0.1", "127.0.0.1", "127.0.0.1"}) {
    open.push_back(open_served(from));
    ASSERT_GE(open.back(), 0);
  }
  EXPECT_TRUE(refused("127.0.0.1"));
  ASSERT_TRUE(service.wait_for_error_text(
      "connection from 127.0.0.1 refused: 3 connections are open from that address"));
  for (const char* from : {"127.0.0.2", "127.0.0.2"}) {
    open.push_back(open_served(from));
    ASSERT_GE(open.back(), 0);
  }
  // This address has no connection open yet, so only the limit on the total can refuse it.
  EXPECT_TRUE(refused("127.0.0.3"));
  ASSERT_TRUE(service.wait_for_error_text("connection from 127.0.0.3 refused: 5 connections are open"));

  // A closed connection frees its place.
  ::close(open.front());
  open.erase(open.begin());
  // The service notices the close at some later moment, so the place is not free at once. Up to 50
  // attempts with 100 ms before each give it at least 5 s.
  int again = -1;
  for (int attempt = 0; attempt < 50 && again < 0; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    again = open_served("127.0.0.1");
  }
  EXPECT_GE(again, 0) << "the closed connection still counts";
  open.push_back(again);
  for (const int fd : open) {
    ::close(fd);
  }
}

// A plain open of a FIFO for reading blocks until someone writes to it, so a service that did this
// on reload would hang. It must name the problem, go on with the old config and still notice the
// next good file.
TEST_F(ServiceProcessTest, AFifoInPlaceOfTheConfigStopsNothing) {
  ServiceProcess& service = start(ConfigText{});
  const std::string fifo = folder_.path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The rename swaps the FIFO in under the config's name in one step, so the path is never absent.
  ASSERT_EQ(::rename(fifo.c_str(), config_file_.c_str()), 0);
  service.send_signal(SIGHUP);
  ASSERT_TRUE(service.wait_for_error_text(config_file_ + ": not a regular file"));
  TestClient client;
  EXPECT_EQ(client.get(service.url(version_path)).body, "7");

  ConfigText next;
  next.version = "9";
  // No signal is sent this time: the change of the file has to be enough. write() renames a
  // finished file over the FIFO and so never opens the FIFO itself, which would block.
  folder_.write("velkora.conf", next.text());
  ASSERT_TRUE(service.wait_for_error_text("config reloaded from " + config_file_));
  EXPECT_EQ(client.get(service.url(version_path)).body, "9");
  // TearDown: SIGTERM still ends it with status 0.
}

TEST_F(ServiceProcessTest, WritesOneAccessLogLinePerRequest) {
  ServiceProcess& service = start(ConfigText{});
  TestClient client;
  client.get(service.url(version_path));
  client.get(service.url("/nope"));
  client.request("HEAD", service.url(banner_path));
  TestClient::raw(service.port(), "GET /" + std::string(9000, 'a') + " HTTP/1.1\r\n\r\n");
  // The process is ended before its output is read, so the log is complete and no line can still
  // be on its way.
  EXPECT_EQ(service.stop(), 0);

  const std::string log = service.standard_output();
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < log.size();) {
    const auto end = log.find('\n', at);
    lines.push_back(log.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_EQ(lines.size(), 4u) << log;
  // The numbers after the request are the status and the count of body bytes sent: 200 and 1 for
  // the version "7". The HEAD line below has 0, although its reply announces a length.
  EXPECT_NE(lines[0].find(" 127.0.0.1 \"GET /exploration/Velkora/GetVersion.php HTTP/1.1\" 200 1 "),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find(" \"GET /nope HTTP/1.1\" 404 "), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find(" \"HEAD /exploration/Velkora/GetBanner.php HTTP/1.1\" 200 0 "),
            std::string::npos)
      << lines[2];
  EXPECT_NE(lines[3].find("\" 414 "), std::string::npos) << lines[3];
  service_.reset();
}

// The processes are built directly, because listening() waits for a port that these never open.
// Exit status 2 stands for a config or an option that cannot be used, unlike the 1 in
// RefusesAPortInUse.
TEST_F(ServiceProcessTest, ABadConfigStopsItAtStart) {
  ConfigText bad;
  // The banner's body separates its fields with ";", so a link that contains one would be read as
  // two fields.
  bad.banner_link = "https://a;b";
  const std::string file = folder_.write("bad.conf", bad.text());
  ServiceProcess service({"--config", file, "--listen", "127.0.0.1:0"});
  EXPECT_EQ(service.wait_for_exit(std::chrono::seconds(10)), 2);
  EXPECT_NE(service.standard_error().find(file + ":3: banner.link may not contain \";\""),
            std::string::npos)
      << service.standard_error();
  EXPECT_EQ(service.standard_error().find("listening"), std::string::npos);

  ServiceProcess absent({"--config", folder_.path("absent.conf"), "--listen", "127.0.0.1:0"});
  EXPECT_EQ(absent.wait_for_exit(std::chrono::seconds(10)), 2);

  ServiceProcess no_option({"--listen", "127.0.0.1:0"});
  EXPECT_EQ(no_option.wait_for_exit(std::chrono::seconds(10)), 2);
}

TEST_F(ServiceProcessTest, ReloadsOnSighupAndKeepsTheLastGoodConfig) {
  ServiceProcess& service = start(ConfigText{});
  TestClient client;
  ConfigText next;
  next.version = "8";
  next.banner_show = "false";
  folder_.write("velkora.conf", next.text());
  service.send_signal(SIGHUP);
  // The signal is handled at some later time, so the log line is awaited before the new answers
  // are checked. The search covers all of standard error: waiting for a second reload with the
  // same text would need a count of 2.
  ASSERT_TRUE(service.wait_for_error_text("config reloaded from " + config_file_));
  EXPECT_EQ(client.get(service.url(version_path)).body, "8");
  EXPECT_EQ(client.get(service.url(banner_path)).body, "2;https://example.org/banner?id=2;false");

  // Only the version is broken; the rest is what the service already uses. The checks below expect
  // "8" and the banner from the last good file, so nothing of the broken one may be applied.
  ConfigText broken = next;
  broken.version = "nine";
  folder_.write("velkora.conf", broken.text());
  service.send_signal(SIGHUP);
  ASSERT_TRUE(service.wait_for_error_text("the last good config stays in force"));
  EXPECT_NE(service.standard_error().find(config_file_ +
                                          ":1: version must be a decimal number, not \"nine\""),
            std::string::npos)
      << service.standard_error();
  EXPECT_EQ(client.get(service.url(version_path)).body, "8");
  EXPECT_EQ(client.get(service.url(banner_path)).body, "2;https://example.org/banner?id=2;false");
}

TEST_F(ServiceProcessTest, ReloadsWhenTheFileChanges) {
  ServiceProcess& service = start(ConfigText{});
  TestClient client;
  ConfigText next;
  next.promo_show = "off";
  folder_.write("velkora.conf", next.text());
  // No signal is sent, and the text in brackets shows that the reload came from watching the file.
  ASSERT_TRUE(service.wait_for_error_text("(file changed)"));
  EXPECT_EQ(client.get(service.url(promo_path)).body, "5;https://example.org/promo;0");
}

// Eight clients ask without pause while the config flips between two versions. Each reply must be
// exactly one of the two bodies; an error, a dropped connection or a mix of both counts as a
// failure.
TEST_F(ServiceProcessTest, ReloadsDropNoRequest) {
  ConfigText first;
  ConfigText second;
  second.banner_number = "3";
  ServiceProcess& service = start(first);

  std::atomic<bool> done = false;
  std::atomic<int> failures = 0;
  std::atomic<int> seen_first = 0;
  std::atomic<int> seen_second = 0;
  std::vector<std::thread> clients;
  for (int i = 0; i < 8; ++i) {
    clients.emplace_back([&] {
      // One client per thread, since a libcurl handle must not be used by two threads at once.
      TestClient client;
      while (!done) {
        const TestClient::Reply reply = client.get(service.url(banner_path));
        if (reply.status == 200 && reply.body == "2;https://example.org/banner?id=2;true") {
          ++seen_first;
        } else if (reply.status == 200 && reply.body == "3;https://example.org/banner?id=2;true") {
          ++seen_second;
        } else {
          ++failures;
        }
      }
    });
  }
  // Even flips write the second config, so the first flip already differs from the one in use. The
  // 40 flips of 25 ms keep the load running for at least a second.
  for (int flip = 0; flip < 40; ++flip) {
    folder_.write("velkora.conf", (flip % 2 == 0 ? second : first).text());
    service.send_signal(SIGHUP);
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  // Must come before the joins, because the threads loop until they see it.
  done = true;
  for (auto& client : clients) {
    client.join();
  }
  EXPECT_EQ(failures, 0);
  // Both bodies must have been seen, otherwise no request would have met a reload and zero
  // failures would prove little.
  EXPECT_GT(seen_first, 0);
  EXPECT_GT(seen_second, 0);
  EXPECT_EQ(service.standard_error().find("not reloaded"), std::string::npos)
      << service.standard_error();
}

TEST_F(ServiceProcessTest, RefusesAPortInUse) {
  ServiceProcess& service = start(ConfigText{});
  // Uses the same valid config as the first process, so the taken port is the only reason left for
  // it to fail.
  ServiceProcess second(
      {"--config", config_file_, "--listen", "127.0.0.1:" + std::to_string(service.port())});
  EXPECT_EQ(second.wait_for_exit(std::chrono::seconds(10)), 1);
  EXPECT_NE(
      second.standard_error().find("cannot listen on 127.0.0.1:" + std::to_string(service.port())),
      std::string::npos)
      << second.standard_error();
}

}  // namespace
}  // namespace velkora::service
