/*
 * Checks how the menu scene asks a web service for the newest version and shows its update button.
 * Loading the scene sends the request, and running frames delivers the reply, so the tests load,
 * then queue a reply or an error, then run frames. The first group scripts the replies in memory
 * through the headless web client. The second hands the world a libcurl client and serves the same
 * path from an HTTP server on its own thread, so it polls in real time instead of counting frames.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "MenuWorld.h"
#include "menus/Manager.h"
#include "backends/desktop/CurlWebClient.h"

namespace velkora {
namespace {

using namespace std::chrono_literals;
using test::MenuWorld;

// Serves both as the suffix that picks out recorded requests and as the route of the real server,
// so both groups test the same path.
constexpr const char* kPath = "/exploration/Velkora/GetVersion.php";

// The menu asks its service for more than the version (the server banner): only the
// version check's requests count here.
std::vector<platform::WebRequestRecord> VersionRequests(MenuWorld& w) {
  std::vector<platform::WebRequestRecord> out;
  // Matching on the end of the URL keeps this independent of the service base, which some tests
  // change.
  for (auto& r : w.headless.web().TakeRequests())
    if (r.url.ends_with(kPath)) out.push_back(r);
  return out;
}

bool UpdateShown(MenuWorld& w) {
  return w.Component<Manager>().btn_update->activeSelf();
}

// version is what the game is set to before the menu loads; shown is whether the button must be
// active once body has arrived.
struct ReplyCase {
  const char* body;
  int version;
  bool shown;
};

void PrintTo(const ReplyCase& c, std::ostream* os) {
  *os << "reply \"" << c.body << "\" against version " << c.version;
}

class VersionReply : public ::testing::TestWithParam<ReplyCase> {};

// The version is set before the scene loads and the reply is queued after it, so the first check
// proves the button starts hidden and the second that the reply alone changed it.
TEST_P(VersionReply, ShowsTheUpdateButtonOnlyForANewerVersion) {
  const ReplyCase c = GetParam();
  MenuWorld w;
  w.content.settings.version = c.version;
  w.Load("Menu");
  EXPECT_FALSE(UpdateShown(w));
  w.headless.web().QueueReply(kPath, c.body);
  w.Frames(2);
  EXPECT_EQ(UpdateShown(w), c.shown);
}

// Only a strictly greater number shows the button: 7 against 6 does, 7 against 7 does not, and -7
// against -8 does, so the sign counts. Surrounding white space and a plus sign are accepted. The
// unreadable replies run against version 0, where a partly read "7a" would count as 7 and wrongly
// show the button. The 20-digit reply does not fit 64 bits.
INSTANTIATE_TEST_SUITE_P(Replies, VersionReply,
                         ::testing::Values(ReplyCase{"7", 6, true}, ReplyCase{"7", 7, false},
                                           ReplyCase{"7", 8, false}, ReplyCase{"7\n", 6, true},
                                           ReplyCase{"7\n", 7, false}, ReplyCase{"7\n", 8, false},
                                           ReplyCase{" +7\r\n", 6, true}, ReplyCase{"-7", -8, true},
                                           ReplyCase{"abc", 0, false}, ReplyCase{"7a", 0, false},
                                           ReplyCase{"", 0, false},
                                           ReplyCase{"99999999999999999999", 0, false}));

TEST(VersionCheck, SendsOneGetWithBothNoCacheHeaders) {
  MenuWorld w;
  // The base ends in a slash and the path begins with one; the URL expected below has a single
  // slash where they join.
  w.content.settings.service_base = "http://versions.example:8080/";
  w.Load("Menu");
  // Several frames are run so that a request repeated on each frame would show up as a count above
  // one.
  w.Frames(5);
  auto requests = VersionRequests(w);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].url, "http://versions.example:8080/exploration/Velkora/GetVersion.php");
  const platform::WebHeaders want = {{"Cache-Control", "max-age=0, no-cache, no-store"},
                                     {"Pragma", "no-cache"}};
  EXPECT_EQ(requests[0].headers, want);
}

TEST(VersionCheck, NoReplyNeverBlocksTheMenu) {
  MenuWorld w;
  w.Load("Menu");
  w.Frames(120);
  // Both requests are still open after 120 frames, yet the tap below must still reach the game
  // scene.
  EXPECT_EQ(w.headless.web().PendingCount(), 2u);  // the version and the server banner
  w.Tap(w.Find("btn_play"));
  EXPECT_EQ(w.scene_name(), "Game");
}

TEST(VersionCheck, ANetworkErrorIsLoggedAndShowsNothing) {
  MenuWorld w;
  w.content.settings.version = 1;
  w.Load("Menu");
  w.headless.web().QueueOffline(kPath);
  w.Frames(2);
  EXPECT_FALSE(UpdateShown(w));
  EXPECT_TRUE(w.LogContains("Cannot connect to destination host"));
}

TEST(VersionCheck, AReplyThatIsNotANumberIsLogged) {
  MenuWorld w;
  w.Load("Menu");
  w.headless.web().QueueReply(kPath, "abc");
  w.Frames(2);
  EXPECT_FALSE(UpdateShown(w));
  EXPECT_TRUE(w.LogContains("not a version number"));
}

// The reply may come after the player has left the menu; it must land harmlessly.
TEST(VersionCheck, AReplyAfterTheMenuIsGoneIsDropped) {
  MenuWorld w;
  w.Load("Menu");
  w.Component<Manager>().LevelGame();
  // The scene change needs a frame to take effect. The replies are queued only after Level is
  // confirmed, so their receiver is already gone.
  w.Frames(1);
  ASSERT_EQ(w.scene_name(), "Level");
  w.headless.web().QueueReply(kPath, "99");
  w.headless.web().QueueReply("/exploration/Velkora/GetBanner.php", "1;;true");
  w.Frames(3);
  EXPECT_EQ(w.scene_name(), "Level");
  // Zero pending means the late replies were consumed and not left waiting for a component that
  // will not return.
  EXPECT_EQ(w.headless.web().PendingCount(), 0u);
  EXPECT_TRUE(w.LogContains("GetVersion: dropped, the component that asked is gone"));
  EXPECT_TRUE(w.LogContains("GetBanner: dropped, the component that asked is gone"));
}

TEST(VersionCheck, EveryVisitOfTheMenuAsksAgain) {
  MenuWorld w;
  w.Load("Menu");
  w.Load("Level");
  w.Load("Menu");
  // Two menu visits give two requests, although the first was never answered and no frame was run.
  EXPECT_EQ(VersionRequests(w).size(), 2u);
}

// --- against a real HTTP server on loopback, through libcurl ---------------------------------

class VersionServer {
 public:
  explicit VersionServer(std::string body, int status = 200) {
    // The handler runs on the server's threads while the test reads the results from its own, so
    // both sides take mutex_.
    server_.Get(kPath, [this, body, status](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      cache_control_ = req.get_header_value("Cache-Control");
      pragma_ = req.get_header_value("Pragma");
      ++hits_;
      res.status = status;
      res.set_content(body, status == 200 ? "text/plain" : "text/html");
    });
    // Binding comes before the thread starts, so port_ is already set when base() is called. The
    // system picks a free port, which avoids clashes with other programs. The constructor returns
    // only once the server is running, so the first request finds it listening.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~VersionServer() { Stop(); }
  // Can be called more than once: after the first join the thread is no longer joinable and the
  // call returns. stop() has to come before join(), or the join would wait for a listen loop that
  // does not end. Destroying a thread that is still joinable would terminate the process.
  void Stop() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int hits() {
    std::lock_guard lock(mutex_);
    return hits_;
  }
  std::pair<std::string, std::string> headers() {
    std::lock_guard lock(mutex_);
    return {cache_control_, pragma_};
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::string cache_control_, pragma_;
  int hits_ = 0;
};

// Runs frames in real time until `done` holds or the time is up.
template <class Pred>
bool RunUntil(MenuWorld& w, Pred done, std::chrono::milliseconds limit = 10s) {
  // Uses the steady clock, so a change of the system time cannot stretch or cut the limit. done is
  // asked once more at the end, which counts a condition that came true in the last frame.
  auto end = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < end) {
    w.Frames(1);
    std::this_thread::sleep_for(2ms);
  }
  return done();
}

TEST(VersionCheckOverHttp, ANewerVersionShowsTheUpdateButton) {
  VersionServer server("7\n");
  // Locals are destroyed in reverse order, so the world goes before the client it was given a
  // pointer to, and the server goes last.
  platform::CurlWebClient curl;
  MenuWorld w(&curl);
  w.content.settings.service_base = server.base();
  w.content.settings.version = 6;
  w.Load("Menu");
  EXPECT_TRUE(RunUntil(w, [&] { return UpdateShown(w); }));
  EXPECT_EQ(server.headers(),
            (std::pair<std::string, std::string>{"max-age=0, no-cache, no-store", "no-cache"}));
}

TEST(VersionCheckOverHttp, TheSameVersionKeepsItHidden) {
  VersionServer server("7\n");
  platform::CurlWebClient curl;
  MenuWorld w(&curl);
  w.content.settings.service_base = server.base();
  w.content.settings.version = 7;
  w.Load("Menu");
  // The handler counts a hit before its response is sent, so the menu may not have the reply yet.
  // The 30 further frames give it time to arrive before the button is checked.
  ASSERT_TRUE(RunUntil(w, [&] { return server.hits() == 1; }));
  w.Frames(30);
  EXPECT_FALSE(UpdateShown(w));
  EXPECT_TRUE(w.log().empty());
}

TEST(VersionCheckOverHttp, AnErrorPageIsNotANumber) {
  // The body is judged as text even with status 500, so an error page ends in the same log message
  // as any other reply that is not a number.
  VersionServer server("<html>server error</html>", 500);
  platform::CurlWebClient curl;
  MenuWorld w(&curl);
  w.content.settings.service_base = server.base();
  w.Load("Menu");
  EXPECT_TRUE(RunUntil(w, [&] { return w.LogContains("not a version number"); }));
  EXPECT_FALSE(UpdateShown(w));
}

TEST(VersionCheckOverHttp, NoServerLogsTheErrorAndTheMenuGoesOn) {
  // Declared outside the block because the address must outlive the server; leaving the block
  // stops it and frees the port.
  std::string base;
  {
    VersionServer gone("7");
    base = gone.base();
  }  // nothing listens on that port any more
  platform::CurlWebClient curl;
  MenuWorld w(&curl);
  w.content.settings.service_base = base;
  w.Load("Menu");
  EXPECT_TRUE(RunUntil(w, [&] { return !w.log().empty(); }));
  EXPECT_FALSE(UpdateShown(w));
  EXPECT_EQ(w.scene_name(), "Menu");
}

}  // namespace
}  // namespace velkora
