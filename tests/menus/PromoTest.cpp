// The menu's server banner, the store promo and sharing, on scripted replies; and the
// banner switched on in the real velkora-service, answering the desktop web client.
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "MenuWorld.h"
#include "backends/desktop/CurlWebClient.h"
#include "backends/headless/RecordingAndroidBridge.h"
#include "engine/Image.h"
#include "menus/Manager.h"
#include "promo/BannerDoro.h"
#include "promo/BannerTabligh.h"
#include "promo/ShareScreenshot.h"

// The process environment, which POSIX leaves to the program to declare; the spawned service
// inherits it.
extern char** environ;

namespace velkora {
namespace {

using namespace std::chrono_literals;
using test::MenuWorld;

constexpr const char* kBanner = "/exploration/Velkora/GetBanner.php";
constexpr const char* kPromo = "/exploration/Velkora/GetTabligh.php";
constexpr const char* kVersion = "/exploration/Velkora/GetVersion.php";
// The tests count game time in frames, 60 to the second, so no real waiting is needed.
constexpr int kSecond = 60;  // frames

// Counts the requests whose URL ends in the path, whatever the host. Taking the requests empties
// the record, including those for other paths, so a second call counts only what was sent since
// the first.
size_t RequestsTo(MenuWorld& w, std::string_view path) {
  size_t n = 0;
  for (const auto& r : w.headless.web().TakeRequests())
    if (r.url.ends_with(path)) ++n;
  return n;
}

BannerDoro& Doro(MenuWorld& w) { return w.Component<BannerDoro>(); }
// The panel's image decides whether the banner counts as shown, not whether its object is active.
bool Shown(MenuWorld& w) { return Doro(w).img_panel->enabled(); }
std::string Picture(MenuWorld& w) { return Doro(w).img_banner->sprite(); }

// The picture is compared only when the banner is expected to show, so hidden cases leave it
// empty.
struct BannerCase {
  const char* body;
  bool shown;
  const char* picture;  // the first picture shown, when shown
};

void PrintTo(const BannerCase& c, std::ostream* os) { *os << "reply \"" << c.body << "\""; }

class BannerReply : public ::testing::TestWithParam<BannerCase> {};

TEST_P(BannerReply, ShowsOnlyAKnownBannerSwitchedOnAndThenWaitsFifteenMinutes) {
  const BannerCase c = GetParam();
  MenuWorld w;
  w.Load("Menu");
  // Nothing may show before a reply has arrived.
  EXPECT_FALSE(Shown(w));
  w.headless.web().QueueReply(kBanner, c.body);
  w.Frames(2);
  EXPECT_EQ(Shown(w), c.shown);
  EXPECT_EQ(Doro(w).close_btn->activeSelf(), c.shown);
  if (c.shown) {
    EXPECT_EQ(Picture(w), c.picture);
    nlohmann::json dump;
    Doro(w).Report(dump);
    // The wait is 900 s; the tolerance of 1 covers the frames that have already passed.
    EXPECT_NEAR(dump["BannerDoro"]["remaining"].get<double>(), 900, 1);
  }
  // A shown banner waits 900 s before the menu asks again; anything else asks next visit.
  w.headless.web().TakeRequests();
  // Leaving for the map and coming back builds the menu anew, which counts as the next visit.
  w.Load("Level");
  w.Load("Menu");
  EXPECT_EQ(RequestsTo(w, kBanner), c.shown ? 0u : 1u);
}

// A reply is number;link;switch. The switch has to be exactly "true", so a capital letter or a
// trailing line feed hides the banner, while fields after the third are ignored and an empty link
// is accepted. The number must be plain digits from 1 to 3: a leading space or sign, a trailing
// letter or a value too large for a 32-bit integer is refused.
INSTANTIATE_TEST_SUITE_P(
    Replies, BannerReply,
    ::testing::Values(BannerCase{"2;https://example.org/b;true", true, "banner_2_a"},
                      BannerCase{"1;https://example.org/b;true;extra;more", true, "banner_1_a"},
                      BannerCase{"3;;true", true, "banner_3_a"},
                      BannerCase{"2;https://example.org/b;true\n", false, ""},
                      BannerCase{"2;https://example.org/b;True", false, ""},
                      BannerCase{"2;https://example.org/b;false", false, ""},
                      BannerCase{"2;https://example.org/b", false, ""},
                      BannerCase{"", false, ""},
                      // banner numbers the game does not have, or that are not numbers
                      BannerCase{"0;https://example.org/b;true", false, ""},
                      BannerCase{"4;https://example.org/b;true", false, ""},
                      BannerCase{" 2;https://example.org/b;true", false, ""},
                      BannerCase{"+2;https://example.org/b;true", false, ""},
                      BannerCase{"2x;https://example.org/b;true", false, ""},
                      BannerCase{"99999999999;https://example.org/b;true", false, ""}));

TEST(ServerBanner, PicturesCycleOnceASecondFromTheFirstAtOnceUntilClosed) {
  MenuWorld w;
  w.Load("Menu");
  w.headless.web().QueueReply(kBanner, "1;https://example.org/one;true");
  w.Frames(1);
  // Taken one frame after the reply, so the first picture must appear without waiting a second.
  std::vector<std::string> seen{Picture(w)};
  // Four steps through three pictures, so the sequence is seen to wrap: a, b, c, a, b.
  for (int s = 0; s < 4; ++s) {
    w.Frames(kSecond);
    seen.push_back(Picture(w));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"banner_1_a", "banner_1_b", "banner_1_c", "banner_1_a",
                                            "banner_1_b"}));
  // The link is tested while the banner is still up, because closing it stops its taps.
  w.Tap(w.Find("img_banner_doro"));
  EXPECT_EQ(w.headless.android().TakeOpened(), std::vector<std::string>{"https://example.org/one"});

  w.Tap(w.Find("close_btn_doro"));
  EXPECT_FALSE(Shown(w));
  EXPECT_FALSE(Doro(w).img_banner->enabled());
  EXPECT_FALSE(Doro(w).close_btn->activeSelf());
  const std::string last = Picture(w);
  w.Frames(3 * kSecond);
  EXPECT_EQ(Picture(w), last);
  // Closed, the card no longer takes taps: Play underneath it is reachable again.
  w.Tap(w.Find("img_banner_doro"));
  EXPECT_TRUE(w.headless.android().TakeOpened().empty());
}

TEST(ServerBanner, ASequenceOfOnePictureKeepsIt) {
  MenuWorld w;
  w.Load("Menu");
  // Number 1 in the reply selects entry 0. The entry is replaced after loading, since the
  // component exists only then, and before the reply that uses it.
  Doro(w).banner_db[0].banner = {"banner_3_b"};
  w.headless.web().QueueReply(kBanner, "1;;true");
  w.Frames(3 * kSecond);
  EXPECT_EQ(Picture(w), "banner_3_b");
}

TEST(ServerBanner, ANetworkFailureIsLoggedAndTheNextVisitAsksAgain) {
  MenuWorld w;
  w.Load("Menu");
  w.headless.web().QueueOffline(kBanner);
  w.Frames(2);
  EXPECT_FALSE(Shown(w));
  EXPECT_TRUE(w.LogContains("Cannot connect"));
  // Drops the first visit's request, so that the count below covers the second visit alone.
  w.headless.web().TakeRequests();
  w.Load("Level");
  w.Load("Menu");
  EXPECT_EQ(RequestsTo(w, kBanner), 1u);
}

// --- the store promo ---------------------------------------------------------------------

struct PromoCase {
  const char* body;
  bool shown;
};

class PromoReply : public ::testing::TestWithParam<PromoCase> {};

TEST_P(PromoReply, OpensOnlyForOneAndIsAskedOncePerRunAfterTheVersionCheck) {
  // The flag is static and outlives each MenuWorld, so a promo asked for by an earlier case would
  // otherwise suppress the request here.
  Manager::promo_asked = false;
  MenuWorld w;
  w.Load("Menu");
  EXPECT_EQ(RequestsTo(w, kPromo), 0u) << "asked before the version check ended";
  // The answer to the version check is what lets the promo request go out.
  w.headless.web().QueueReply(kVersion, "1");
  w.Frames(2);
  EXPECT_EQ(RequestsTo(w, kPromo), 1u);
  w.headless.web().QueueReply(kPromo, GetParam().body);
  w.Frames(2);
  EXPECT_EQ(w.Find("panel_tabligh").activeSelf(), GetParam().shown);
  w.Load("Level");
  w.Load("Menu");
  // The version check is answered on the second visit as well, so a missing promo request is due
  // to the flag and not to an unfinished check.
  w.headless.web().QueueReply(kVersion, "1");
  w.Frames(2);
  EXPECT_EQ(RequestsTo(w, kPromo), 0u) << "asked twice in one run";
}

// Only the third field decides, and it has to be exactly "1": "true" or a trailing line feed does
// not count. The first two fields may be empty, a fourth is ignored, and "1;1" fails because it
// has no third.
INSTANTIATE_TEST_SUITE_P(Replies, PromoReply,
                         ::testing::Values(PromoCase{"1;https://example.org/p;1", true},
                                           PromoCase{";;1;x", true},
                                           PromoCase{"1;https://example.org/p;1\n", false},
                                           PromoCase{"1;https://example.org/p;true", false},
                                           PromoCase{"1;https://example.org/p;0", false},
                                           PromoCase{"1;1", false}));

TEST(StorePromo, ShowAndCloseTwiceChangeNothingMoreAndTheButtonsOpenTheStorePages) {
  MenuWorld w;
  w.content.settings.package_name = "ir.velkora.game";
  w.Load("Menu");
  auto& promo = w.Component<BannerTabligh>();
  // The second call must leave the panel as the first one did; the same holds for the two closing
  // calls below.
  promo.ShowBanner();
  promo.ShowBanner();
  w.Frames(30);
  EXPECT_TRUE(w.Find("panel_tabligh").activeSelf());
  EXPECT_TRUE(promo.img_panel->enabled());
  w.Tap(w.Find("btn_bazar"));
  w.Tap(w.Find("btn_myket"));
  // The links come in the order of the taps, each ending in the package name from the settings.
  EXPECT_EQ(w.headless.android().TakeOpened(),
            (std::vector<std::string>{"https://cafebazaar.ir/app/ir.velkora.game",
                                      "https://myket.ir/app/ir.velkora.game"}));
  promo.CloseBanner();
  promo.CloseBanner();
  EXPECT_FALSE(w.Find("panel_tabligh").activeSelf());
  EXPECT_FALSE(promo.img_panel->enabled());
}

// --- sharing -------------------------------------------------------------------------------

TEST(Share, SendsTheFourLinesTwoLineFeedsASpaceAndTheLinkOnceACall) {
  MenuWorld w;
  w.content.settings.share_link = "https://velkora.ir/dl";
  w.Load("Menu");
  auto& share = w.Component<ShareScreenshot>();
  share.shareGame();
  // Two calls within one frame must give two intents; they are not merged into one.
  share.shareGame();
  EXPECT_TRUE(w.headless.android().TakeIntents().empty()) << "sent before the frame was drawn";
  w.Frames(1);
  // Spelled out in full because the order matters: four lines of text, two line feeds, one space,
  // then the configured link.
  const std::string expected =
      "\u0628\u0627\u0632\u06cc \u06a9\u0646 \u0648 \u0630\u0647\u0646\u062a \u0631\u0648 \u0628\u0627 "
      "\u06cc\u0647 \u0628\u0627\u0632\u06cc \u0628\u06cc\u200c\u0646\u0647\u0627\u06cc\u062a "
      "\u062c\u0630\u0627\u0628 \u0648 \u0627\u0639\u062a\u06cc\u0627\u062f\u0622\u0648\u0631 "
      "\u062a\u0645\u0631\u06cc\u0646 \u0628\u062f\u0647!\n"
      "سر نخ رو ببین و کلمات رو پیدا کن! چقدر تو حل جدول خوبی؟\n"
      "به بازی های کلمه\u200cای علاقه داری؟ فکر می\u200cکنی چقدر توی پیدا کردن کلمات ماهری؟\n"
      "ولکورا یه بازی کاملا جدید توی سبک کلمات اینجاست تا لحظه های کسل کنندتون رو پر از شادی و "
      "سرگرمی کنه!\n\n https://velkora.ir/dl";
  auto intents = w.headless.android().TakeIntents();
  ASSERT_EQ(intents.size(), 2u);
  for (const auto& i : intents) {
    EXPECT_EQ(i.action, "android.intent.action.SEND");
    EXPECT_EQ(i.type, "image/jpeg");
    ASSERT_EQ(i.extras.size(), 1u);
    EXPECT_EQ(i.extras[0].first, "android.intent.extra.TEXT");
    EXPECT_EQ(i.extras[0].second, expected);
  }
  // Three zero-width non-joiners, no line feed after the link.
  const std::string& text = intents[0].extras[0].second;
  size_t zwnj = 0;
  // Searching again from at + 1 cannot match inside the character just found, as UTF-8
  // continuation bytes never look like the start of a character.
  for (size_t at = text.find("\u200c"); at != std::string::npos; at = text.find("\u200c", at + 1))
    ++zwnj;
  EXPECT_EQ(zwnj, 3u);
  EXPECT_NE(text.back(), '\n');
}

TEST(Share, TheMenuButtonSharesAndTheDevelopmentEnvironmentSendsNothing) {
  MenuWorld w;
  w.Load("Menu");
  w.Tap(w.Find("btn_share"));
  w.Frames(1);
  EXPECT_EQ(w.headless.android().TakeIntents().size(), 1u);

  // A second world with a bridge of its own, so that its record is separate from the one checked
  // above.
  platform::RecordingAndroidBridge development(/*development_environment=*/true);
  MenuWorld dev(nullptr, &development);
  dev.Load("Menu");
  dev.Tap(dev.Find("btn_share"));
  // Twice the single frame that was enough for the share above.
  dev.Frames(2);
  EXPECT_TRUE(development.TakeIntents().empty());
  EXPECT_TRUE(dev.log().empty());
}

// --- end to end: the real service switches the banner on ----------------------------------

class ServiceRun {
 public:
  // Writes the config to a fresh directory, starts the service on it and waits up to about five
  // seconds (500 tries of 10 ms) for the port to appear in its output. If it does not, port_ stays
  // 0 and the test has to check for that.
  explicit ServiceRun(const std::string& config) : dir_(test::FreshTempDir()) {
    conf_ = dir_ / "velkora.conf";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // service reads it.
    std::ofstream(conf_) << config;
    std::string out = (dir_ / "out.txt").string();
    // Listening on port 0 lets the system pick a free port, so runs side by side do not collide.
    std::vector<std::string> args = {VELKORA_SERVICE_BIN, "--config", conf_.string(), "--listen",
                                     "127.0.0.1:0"};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must stay unchanged until the spawn. The
    // list ends in a null pointer, as posix_spawn requires.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Sends stderr to the same file. The order counts: descriptor 1 must already point to the file
    // when it is duplicated.
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // It names its port on its first line: "listening on http://127.0.0.1:N ...".
    for (int i = 0; i < 500 && port_ == 0; ++i) {
      // Opened anew on each try, to read the file from its start with whatever the service has
      // written by then.
      std::ifstream in(out);
      std::string text((std::istreambuf_iterator<char>(in)), {});
      // The searched text is 30 characters long, so the digits begin at + 30, and atoi stops at
      // the first character after them.
      if (auto at = text.find("listening on http://127.0.0.1:"); at != std::string::npos)
        port_ = std::atoi(text.c_str() + at + 30);
      std::this_thread::sleep_for(10ms);
    }
  }
  ~ServiceRun() {
    // With pid_ still at -1, kill would signal every process this user may signal.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      // Waits for the process to end, so it no longer uses the directory removed below and leaves
      // no zombie behind.
      waitpid(pid_, nullptr, 0);
    }
    // The overload with an error code reports failure instead of throwing, which matters in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }

 private:
  std::filesystem::path dir_, conf_;
  pid_t pid_ = -1;
  // 0 means that the service has not named its port.
  int port_ = 0;
};

TEST(ServerBannerOverHttp, SwitchedOnInTheServicesConfigItShowsInTheMenu) {
  ServiceRun service(
      "version = 1\n"
      "banner.number = 2\nbanner.link = https://example.org/velkora\nbanner.show = true\n"
      "promo.number = 1\npromo.link =\npromo.show = false\n");
  ASSERT_GT(service.port(), 0) << "velkora-service did not start";
  // Declared before the world, which keeps a pointer to it, and so destroyed after it.
  platform::CurlWebClient curl;
  MenuWorld w(&curl);
  // The address is known only once the service runs, and it must be set before the menu loads and
  // sends its request.
  w.content.settings.service_base = service.base();
  w.Load("Menu");
  auto end = std::chrono::steady_clock::now() + 10s;
  // The reply comes over a real socket, so frames alone do not bring it: the loop runs them with
  // short real pauses and gives up after ten seconds.
  while (!Shown(w) && std::chrono::steady_clock::now() < end) {
    w.Frames(1);
    std::this_thread::sleep_for(2ms);
  }
  ASSERT_TRUE(Shown(w));
  EXPECT_EQ(Picture(w), "banner_2_a");
  // The link from the config has travelled through the service's reply to the banner's button.
  EXPECT_EQ(Doro(w).btn_url, "https://example.org/velkora");
}

}  // namespace
}  // namespace velkora
