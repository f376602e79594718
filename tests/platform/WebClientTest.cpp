/*
 * Exercises the two WebClient implementations through their shared contract: Get starts a request
 * and Poll later runs its callback. CurlWebClient talks to a real HTTP server that runs on its own
 * thread inside the test process, so its tests poll in a loop until a flag set by the callback
 * turns true. ScriptedWebClient needs no network: a test queues replies by path suffix, calls Poll
 * once and compares what arrived. Callbacks write to locals of the test, which must outlive the
 * client's requests.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "backends/desktop/CurlWebClient.h"
#include "backends/headless/ScriptedWebClient.h"

namespace velkora::platform {
namespace {

using namespace std::chrono_literals;

// A real HTTP server on 127.0.0.1 with the few answers the tests need.
class LoopbackServer {
 public:
  LoopbackServer() {
    server_.Get("/exploration/Velkora/GetVersion.php",
                [this](const httplib::Request& req, httplib::Response& res) {
                  // Handlers run on the server's threads while the test reads from its own, so
                  // both recorded headers are guarded by mutex_.
                  std::lock_guard lock(mutex_);
                  cache_control_ = req.get_header_value("Cache-Control");
                  pragma_ = req.get_header_value("Pragma");
                  res.set_header("Date", "Sun, 01 Mar 2026 08:30:05 GMT");
                  res.set_content("7\n", "text/plain");
                });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("<html>not here</html>", "text/html");
    });
    server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      // Three seconds is longer than the limits set by the tests that use this path, so a reply
      // that was waited for shows up as a late finish.
      std::this_thread::sleep_for(3s);
      res.set_content("late", "text/plain");
    });
    // Binding before the thread starts fixes port_ while only this thread exists. The loop below
    // then holds the constructor until the server accepts requests, so no test can connect too
    // early.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~LoopbackServer() {
    // stop() makes listen_after_bind return. Without it the join would wait forever, and
    // destroying a thread that is still joinable would terminate the process.
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::pair<std::string, std::string> SeenHeaders() {
    // The pair is built while the lock is held, so both values belong to the same state.
    std::lock_guard lock(mutex_);
    return {cache_control_, pragma_};
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::string cache_control_, pragma_;
};

// Polls as a frame loop would, until the callback ran or the time is up.
bool PollUntil(WebClient& client, const bool& done, std::chrono::milliseconds limit = 10s) {
  // The deadline uses steady_clock, which a change of the system time cannot move.
  auto end = std::chrono::steady_clock::now() + limit;
  while (!done && std::chrono::steady_clock::now() < end) {
    client.Poll();
    std::this_thread::sleep_for(5ms);
  }
  // Reports false when the limit passed first, which lets the caller stop with ASSERT_TRUE before
  // it reads an empty response.
  return done;
}

const WebHeaders kNoCache = {{"Cache-Control", "max-age=0, no-cache, no-store"},
                             {"Pragma", "no-cache"}};

TEST(CurlWebClient, SendsHeadersAndDeliversTheReplyInPoll) {
  LoopbackServer server;
  CurlWebClient client;
  bool done = false;
  WebResponse got;
  std::thread::id callback_thread;
  client.Get(server.Url("/exploration/Velkora/GetVersion.php"), kNoCache,
             [&](const WebResponse& r) {
               // The response is copied because the reference is only relied on during the
               // callback.
               got = r;
               callback_thread = std::this_thread::get_id();
               done = true;
             });
  ASSERT_TRUE(PollUntil(client, done));
  EXPECT_EQ(callback_thread, std::this_thread::get_id()) << "completion runs on the polling thread";
  EXPECT_FALSE(got.network_error);
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.body, "7\n");
  EXPECT_EQ(got.date_header, "Sun, 01 Mar 2026 08:30:05 GMT");
  EXPECT_EQ(server.SeenHeaders(),
            std::make_pair(std::string("max-age=0, no-cache, no-store"), std::string("no-cache")));
}

TEST(CurlWebClient, AnErrorStatusStillGivesItsBody) {
  LoopbackServer server;
  CurlWebClient client;
  bool done = false;
  WebResponse got;
  client.Get(server.Url("/missing"), {}, [&](const WebResponse& r) {
    got = r;
    done = true;
  });
  ASSERT_TRUE(PollUntil(client, done));
  // A reply with an error status still counts as a completed exchange: network_error stays false,
  // and the status and body carry the result.
  EXPECT_FALSE(got.network_error);
  EXPECT_EQ(got.status, 404);
  EXPECT_EQ(got.body, "<html>not here</html>");
}

TEST(CurlWebClient, NetworkFailuresAndTimeOutsAreErrorsWithText) {
  int closed_port;
  {
    // Binding to a free port and then destroying the server yields a port number that should
    // refuse connections.
    httplib::Server probe;
    closed_port = probe.bind_to_any_port("127.0.0.1");
  }  // nothing listens there any more
  LoopbackServer server;
  CurlWebClient client(CurlWebClient::Settings{.timeout_seconds = 1});
  struct Case {
    std::string url;
    WebResponse got;
    bool done = false;
  };
  Case refused{"http://127.0.0.1:" + std::to_string(closed_port) + "/x"};
  Case slow{server.Url("/slow")};
  Case not_web{"file:///etc/passwd"};
  auto start = std::chrono::steady_clock::now();
  // All three requests are started before the first Poll. Each lambda captures its own Case by
  // pointer, so the cases must stay in place until the polling ends.
  for (Case* c : {&refused, &slow, &not_web}) {
    client.Get(c->url, {}, [c](const WebResponse& r) {
      c->got = r;
      c->done = true;
    });
  }
  // Each wait polls the whole client, so another case may finish during it; its own PollUntil then
  // returns at once.
  ASSERT_TRUE(PollUntil(client, refused.done));
  ASSERT_TRUE(PollUntil(client, not_web.done));
  ASSERT_TRUE(PollUntil(client, slow.done));
  // The limit lies between the one-second time-out and the three-second reply of /slow, so it
  // passes only if the client gave up by itself.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms)
      << "the time-out, not the server, ended it";
  for (Case* c : {&refused, &slow, &not_web}) {
    SCOPED_TRACE(c->url);
    EXPECT_TRUE(c->got.network_error);
    EXPECT_FALSE(c->got.error.empty());
    EXPECT_TRUE(c->got.body.empty());
  }
  // Leaving out the first letter accepts both "Timed out" and "timed out".
  EXPECT_NE(slow.got.error.find("imed out"), std::string::npos) << slow.got.error;
}

TEST(CurlWebClient, DestroyingItDropsRequestsUnderWay) {
  LoopbackServer server;
  bool called = false;
  auto start = std::chrono::steady_clock::now();
  {
    CurlWebClient client;
    client.Get(server.Url("/slow"), {}, [&](const WebResponse&) { called = true; });
    // Gives the request time to get under way, so that the client is destroyed in the middle of
    // it.
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_FALSE(called);
  // Two seconds is less than the three /slow takes, which shows that the client's destructor does
  // not wait for the reply. The time is read before the server's own destructor runs.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

TEST(ScriptedWebClient, RepliesMatchPathSuffixesInEitherOrder) {
  ScriptedWebClient web;
  std::vector<std::string> seen;
  // Builds a callback that appends one line per completion, such as "version:200 7", so that the
  // order of the calls is tested along with their content.
  auto record = [&](const std::string& tag) {
    return [&seen, tag](const WebResponse& r) {
      seen.push_back(
          tag + ":" +
          (r.network_error ? "error " + r.error : std::to_string(r.status) + " " + r.body));
    };
  };
  // Queued first, then asked for.
  web.QueueReply("GetVersion.php", "7");
  web.Get("http://service.example/exploration/Velkora/GetVersion.php?x=1", kNoCache,
          record("version"));
  // Asked for first: pending until a reply is queued.
  web.Get("http://service.example/exploration/Velkora/GetBanner.php", kNoCache, record("banner"));
  web.Get("http://service.example/exploration/Velkora/GetTabligh.php", {}, record("tabligh"));
  EXPECT_TRUE(seen.empty()) << "nothing completes outside Poll";
  web.Poll();
  // Only the request with a queued reply completes, and its query string does not hinder the
  // match. The other two stay pending.
  EXPECT_EQ(seen, std::vector<std::string>{"version:200 7"});
  EXPECT_EQ(web.PendingCount(), 2u);
  web.QueueOffline("GetTabligh.php");
  // "Banner.php" is enough to match a path that ends in GetBanner.php, because matching compares
  // the end of the path.
  web.QueueReply("Banner.php", "2;https://t.me/x;true");
  web.QueueReply("Other.php", "unused");
  web.Poll();
  // The offline reply was queued before the banner's, and the completions follow that order
  // although the banner was requested first. The reply for Other.php matches no request and leaves
  // no trace.
  EXPECT_EQ(seen, (std::vector<std::string>{"version:200 7",
                                            "tabligh:error Cannot connect to destination host",
                                            "banner:200 2;https://t.me/x;true"}));

  // Completed requests remain in the log until it is taken. Taking it empties it, as the second
  // call shows.
  auto sent = web.TakeRequests();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].url, "http://service.example/exploration/Velkora/GetVersion.php?x=1");
  EXPECT_EQ(sent[0].headers, kNoCache);
  EXPECT_TRUE(web.TakeRequests().empty());
}

TEST(ScriptedWebClient, PathsIgnoreHostQueryAndFragment) {
  // The slash inside the query must not be mistaken for part of the path.
  EXPECT_EQ(ScriptedWebClient::PathOf("https://h.example:8080/a/b.php?q=/c#d"), "/a/b.php");
  EXPECT_EQ(ScriptedWebClient::PathOf("http://h.example"), "/");
  EXPECT_EQ(ScriptedWebClient::PathOf("/relative/x?y"), "/relative/x");
}

}  // namespace
}  // namespace velkora::platform
