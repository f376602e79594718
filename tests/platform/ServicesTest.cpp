/*
 * Drives the local replacements for ads, billing and the Android bridge, and also checks the logs
 * and the data folder. The ad and billing clients share one pattern: a call only notes what was
 * asked, and the callback runs later, when the test drives a headless client or polls a desktop
 * one. The desktop bridge turns intents into argument lists for a spawn function, which most of
 * its tests replace with a recorder. Tests that change environment variables save the old values
 * first and put them back, because the whole process shares them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "TempDir.h"
#include "backends/desktop/DesktopAndroidBridge.h"
#include "backends/desktop/LocalAdClient.h"
#include "backends/desktop/OfflineAdClient.h"
#include "backends/desktop/OfflineBillingClient.h"
#include "backends/headless/HeadlessAdClient.h"
#include "backends/headless/HeadlessBillingClient.h"
#include "backends/headless/RecordingAndroidBridge.h"
#include "backends/headless/RecordingLog.h"
#include "platform/DurableFile.h"
#include "platform/FileLog.h"
#include "platform/Paths.h"

namespace velkora::platform {
namespace {

TEST(HeadlessAdClient, RecordsCallsAndTheDriverAnswersThem) {
  HeadlessAdClient ads;
  std::vector<std::string> events;
  // Builds a callback that notes its label and the zone. The label is copied into the callback,
  // since the parameter is gone by the time the callback runs; events is shared, so the list shows
  // the order across all callbacks.
  auto zone_cb = [&](const char* what) {
    return [&events, what](const std::string& z) { events.push_back(std::string(what) + " " + z); };
  };
  auto error_cb = [&](const char* what) {
    return [&events, what](const AdError& e) {
      events.push_back(std::string(what) + " " + e.zone + " " + e.message);
    };
  };
  // With nothing asked or shown, the driving calls return false and run no callback.
  EXPECT_FALSE(ads.RespondOldest());
  EXPECT_FALSE(ads.Reward()) << "nothing is shown yet";
  ads.Initialize("key");
  ads.Initialize("key");
  ads.RequestAd("video", zone_cb("response"), error_cb("error"));
  ads.RequestAd("banner", zone_cb("response"), error_cb("error"));
  EXPECT_TRUE(events.empty()) << "answers come from the driver only";
  // Both kinds of answer take the oldest open request: the error goes to video, the response to
  // banner, and the third call finds nothing left.
  EXPECT_TRUE(ads.ErrorOldest("no fill"));
  EXPECT_TRUE(ads.RespondOldest());
  EXPECT_FALSE(ads.RespondOldest());
  ads.ShowAd("banner", zone_cb("open"), zone_cb("close"), zone_cb("reward"),
             error_cb("show-error"));
  EXPECT_TRUE(ads.Open());
  EXPECT_TRUE(ads.Reward());
  EXPECT_TRUE(ads.Close());
  // The shown ad can still be addressed after Close. The client passes on what the driver says and
  // does not insist on a sensible order, so a test can play a stray event.
  EXPECT_TRUE(ads.ShowError("broken"));
  EXPECT_EQ(events, (std::vector<std::string>{"error video no fill", "response banner",
                                              "open banner", "reward banner", "close banner",
                                              "show-error banner broken"}));
  auto calls = ads.TakeCalls();
  std::vector<std::string> ops;
  // The second Initialize is listed too, so repeated calls can be counted. The driver's own
  // answers do not appear in this list.
  for (const auto& c : calls) ops.push_back(c.op + ":" + c.zone);
  EXPECT_EQ(ops, (std::vector<std::string>{"init:", "init:", "request:video", "request:banner",
                                           "show:banner"}));
  EXPECT_TRUE(ads.TakeCalls().empty());
}

TEST(HeadlessAdClient, ACallbackMayAskForTheNextAd) {
  HeadlessAdClient ads;
  int responses = 0;
  // Needs a named std::function, because the callback passes itself on to the next request.
  std::function<void(const std::string&)> again = [&](const std::string& z) {
    // Answers 1 and 2 ask again and answer 3 does not, so one request from outside leads to three
    // responses. The new request is queued while the old one is still being answered.
    if (++responses < 3) ads.RequestAd(z, again, nullptr);
  };
  ads.RequestAd("video", again, nullptr);
  // The work is all in the condition; the loop ends once no request is open.
  while (ads.RespondOldest()) {
  }
  EXPECT_EQ(responses, 3);
}

TEST(HeadlessBillingClient, AnswersTheLatestPurchaseAndKeepsItOwnedUntilConsumed) {
  HeadlessBillingClient billing;
  std::vector<std::string> events;
  auto ok = [&](const Purchase& p) { events.push_back("ok " + p.productId + " " + p.orderId); };
  auto fail = [&](int code, const std::string&) {
    events.push_back("fail " + std::to_string(code));
  };
  EXPECT_FALSE(billing.Succeed()) << "nothing was ever bought";
  billing.Buy("coins_420", ok, fail);
  EXPECT_TRUE(billing.Succeed());
  EXPECT_FALSE(billing.Fail(1)) << "already answered";
  // Naming a product and an order repeats an answer to the latest purchase although it was already
  // answered, while the plain Fail above is refused.
  EXPECT_TRUE(billing.Succeed("coins_7000", "headless-order-1")) << "a stray repeat";
  billing.Buy("coins_1280", ok, fail);
  // Bought while coins_1280 is still open. The failure goes to this latest purchase alone, which
  // is why only one "fail 3" is expected.
  billing.Buy("coins_2700", ok, fail);
  EXPECT_TRUE(billing.Fail(3));
  EXPECT_EQ(events, (std::vector<std::string>{"ok coins_420 headless-order-1",
                                              "ok coins_7000 headless-order-1", "fail 3"}));
  // Both successes carried headless-order-1, and ownership goes by the order, so the repeat adds
  // no second entry.
  ASSERT_EQ(billing.owned().size(), 1u) << "one order, owned once";

  std::vector<std::string> owned;
  billing.QueryOwned([&](const std::vector<Purchase>& list) {
    for (auto& p : list) owned.push_back(p.productId);
  });
  bool consumed = false;
  billing.Consume(billing.owned()[0].purchaseToken, [&](bool found) { consumed = found; });
  EXPECT_TRUE(owned.empty()) << "answered on the next poll";
  billing.Poll();
  EXPECT_TRUE(consumed);
  EXPECT_TRUE(owned.empty()) << "the query sees the list at its answer, after the consume";
  EXPECT_TRUE(billing.owned().empty());
  auto calls = billing.TakeCalls();
  // Three buys, one query and one consume, in the order they were made; hence the query at index 3
  // and the consume at 4.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].op, "buy");
  EXPECT_EQ(calls[3].op, "query");
  EXPECT_EQ(calls[4].op, "consume");
}

// The desktop's stand-ins answer on the next Poll: a caller that sets its state after
// asking must not be answered before it has done so.
TEST(OfflineClients, AnswerOnALaterPollNeverInsideTheCall) {
  app::OfflineAdClient ads;
  std::vector<std::string> events;
  auto ad_error = [&](const AdError& e) { events.push_back("ad " + e.zone); };
  ads.RequestAd("video", nullptr, ad_error);
  // The banner was never requested, and the callbacks that cannot run are null. One Poll answers
  // both calls, in the order they were made.
  ads.ShowAd("banner", nullptr, nullptr, nullptr, ad_error);
  EXPECT_TRUE(events.empty());
  ads.Poll();
  EXPECT_EQ(events, (std::vector<std::string>{"ad video", "ad banner"}));
}

// The automatic ad zone is not filled on the desktop: no placeholder video the player did
// not ask for.
TEST(OfflineClients, AnUnfilledZoneAnswersNoFill) {
  // Only the listed zone is refused. The video request made after it is still filled, and the same
  // Poll answers both.
  app::LocalAdClient ads({.unfilled_zones = {"auto"}});
  std::vector<std::string> events;
  ads.RequestAd("auto", [&](const std::string& z) { events.push_back("response " + z); },
                [&](const AdError& e) { events.push_back("error " + e.zone); });
  ads.RequestAd("video", [&](const std::string& z) { events.push_back("response " + z); },
                [&](const AdError& e) { events.push_back("error " + e.zone); });
  ads.Poll();
  EXPECT_EQ(events, (std::vector<std::string>{"error auto", "response video"}));
}

// The desktop's placeholder video: answers on later polls, earns its reward when the
// countdown ends, and a close before the end earns nothing.
TEST(OfflineClients, ThePlaceholderVideoRewardsOnlyAWatchToTheEnd) {
  // The client reads its time through the function below, so the test moves the countdown by
  // changing this variable instead of waiting.
  double now = 100;
  // Counts requests to fail from the start: the first one gets an error, and those in the loop
  // below are answered.
  app::LocalAdClient ads({.fail_requests = 1, .now = [&now] { return now; }});
  std::vector<std::string> events;
  auto log = [&](const char* what) {
    return [&events, what](const std::string& zone) { events.push_back(std::string(what) + zone); };
  };
  auto error = [&](const AdError& e) { events.push_back("error " + e.zone); };
  auto show = [&](const std::string& zone) {
    ads.ShowAd(zone, log("open "), log("close "), log("reward "), error);
  };

  ads.RequestAd("v", log("response "), error);
  ads.Poll();
  EXPECT_EQ(events, (std::vector<std::string>{"error v"})) << "the setting fails the first";
  events.clear();
  // The failed request left nothing to show, so this is answered with an error on the next Poll.
  show("v");
  ads.Poll();
  EXPECT_EQ(events, (std::vector<std::string>{"error v"})) << "nothing fetched";
  events.clear();

  // The early close comes first, so the second round also shows that an abandoned video does not
  // spoil the next one.
  for (bool to_the_end : {false, true}) {
    SCOPED_TRACE(to_the_end);
    ads.RequestAd("v", log("response "), error);
    EXPECT_TRUE(events.empty());
    ads.Poll();
    show("v");
    // At most "response v" may be there yet; "open v" has to wait for the next Poll, not arrive
    // inside ShowAd.
    EXPECT_FALSE(events.size() > 1);
    ads.Poll();
    EXPECT_EQ(events, (std::vector<std::string>{"response v", "open v"}));
    EXPECT_EQ(ads.OnScreen()->seconds_left, 5);
    // The seconds are rounded up: 5 minus 4.2 leaves 0.8, shown as 1. Another 0.8 brings it to 0,
    // and only that round earns the reward.
    now += 4.2;
    ads.Poll();
    EXPECT_EQ(ads.OnScreen()->seconds_left, 1);
    if (to_the_end) {
      now += 0.8;
      ads.Poll();
      EXPECT_EQ(ads.OnScreen()->seconds_left, 0);
      // Polls once more after the countdown has ended, so a reward given on every Poll would show
      // up twice in the list.
      ads.Poll();
    }
    // The video leaves the screen at once, while the events are compared only after another Poll,
    // with the reward expected before the close.
    ads.CloseOnScreen();
    EXPECT_FALSE(ads.OnScreen());
    ads.Poll();
    std::vector<std::string> want{"response v", "open v"};
    if (to_the_end) want.push_back("reward v");
    want.push_back("close v");
    EXPECT_EQ(events, want) << "one reward, only at the end";
    events.clear();
  }
}

TEST(OfflineClients, TheStoreSheetWaitsForThePlayerAndAnswersLater) {
  app::OfflineBillingClient billing;
  std::vector<std::string> events;
  auto ok = [&](const Purchase& p) { events.push_back("ok " + p.productId); };
  auto fail = [&](int code, const std::string&) { events.push_back(std::to_string(code)); };
  billing.Buy("coins_420", ok, fail);
  // The product stays here until Confirm is called; a Poll in between changes nothing.
  EXPECT_EQ(billing.AwaitingConfirmation(), "coins_420");
  billing.Poll();
  EXPECT_TRUE(events.empty()) << "nothing until the player answers";
  // Takes the sheet away and notes the player's answer, but the callback still waits for the next
  // Poll.
  billing.Confirm(false);
  EXPECT_FALSE(billing.AwaitingConfirmation());
  EXPECT_TRUE(events.empty());
  billing.Poll();
  EXPECT_EQ(events, (std::vector<std::string>{"-1005"})) << "cancelled: a silent code";

  billing.Buy("coins_1280", ok, fail);
  billing.Confirm(true);
  billing.Poll();
  EXPECT_EQ(events.back(), "ok coins_1280");
  std::vector<Purchase> owned;
  billing.QueryOwned([&](const std::vector<Purchase>& l) { owned = l; });
  billing.Poll();
  ASSERT_EQ(owned.size(), 1u);
  // Uses the token from the first query's answer; a consume without a callback is allowed. The
  // query asked after it is answered in the same Poll and no longer sees the purchase.
  billing.Consume(owned[0].purchaseToken, nullptr);
  billing.QueryOwned([&](const std::vector<Purchase>& l) { owned = l; });
  billing.Poll();
  EXPECT_TRUE(owned.empty());
}

TEST(AndroidBridge, KnowsTheIntentConstantsTheGameReads) {
  RecordingAndroidBridge bridge;
  EXPECT_EQ(bridge.StaticField("android.content.Intent", "ACTION_SEND"),
            "android.intent.action.SEND");
  EXPECT_EQ(bridge.StaticField("android.content.Intent", "ACTION_EDIT"),
            "android.intent.action.EDIT");
  EXPECT_EQ(bridge.StaticField("android.content.Intent", "EXTRA_TEXT"),
            "android.intent.extra.TEXT");
  // An unknown name gives an empty text, and so does a known name under another class, as the next
  // check shows.
  EXPECT_EQ(bridge.StaticField("android.content.Intent", "NOPE"), "");
  EXPECT_EQ(bridge.StaticField("android.net.Uri", "ACTION_SEND"), "");

  // The fields are filled by position: action, link, target package, content type and extras. The
  // two empty ones are the link and the package.
  Intent share{
      "android.intent.action.SEND", "", "", "image/jpeg", {{"android.intent.extra.TEXT", "hi"}}};
  bridge.StartActivity(share);
  bridge.StartActivity(share);
  bridge.OpenUrl("https://t.me/velkora");
  EXPECT_EQ(bridge.TakeIntents().size(), 2u);
  // Opened links are kept apart from started intents, and both shares stay in their list until it
  // is taken, although they are equal.
  EXPECT_EQ(bridge.TakeOpened(), std::vector<std::string>{"https://t.me/velkora"});
  EXPECT_TRUE(bridge.TakeIntents().empty());
  EXPECT_FALSE(bridge.IsDevelopmentEnvironment());
  EXPECT_TRUE(RecordingAndroidBridge(true).IsDevelopmentEnvironment());
}

// Puts a recorder in place of starting programs, so no browser or clipboard tool runs. The
// recorder writes into the fixture's lists, so bridges made in one test share them and must not
// outlive the fixture.
class DesktopBridgeTest : public ::testing::Test {
 protected:
  RecordingLog log;
  std::vector<std::vector<std::string>> spawned;
  std::vector<std::string> stdin_texts;

  DesktopAndroidBridge Make() {
    DesktopAndroidBridge::Settings s;
    s.spawn = [this](const std::vector<std::string>& argv, const std::string* in) {
      spawned.push_back(argv);
      // A null pointer means the program gets no input, so this list can be shorter than spawned.
      if (in != nullptr) stdin_texts.push_back(*in);
      // Tells the bridge that the program was started.
      return true;
    };
    return DesktopAndroidBridge(log, s);
  }
};

TEST_F(DesktopBridgeTest, StoreIntentsOpenTheStoreWebPage) {
  auto bridge = Make();
  bridge.StartActivity(
      {"", "bazaar://details?id=com.example.velkora", "com.farsitel.bazaar", "", {}});
  // The text after the "&" is cut off, so this opens the same page as the intent above, whatever
  // the action.
  bridge.StartActivity({"android.intent.action.EDIT",
                        "bazaar://details?id=com.example.velkora&x=1",
                        "com.farsitel.bazaar",
                        "",
                        {}});
  // The id becomes part of a web address, so one with characters such as ";" or a space is refused
  // with a log line instead of being passed on.
  bridge.StartActivity({"", "bazaar://details?id=a;rm -rf ~", "com.farsitel.bazaar", "", {}});
  bridge.StartActivity({"android.intent.action.VIEW", "https://t.me/velkora", "", "", {}});
  bridge.StartActivity({"", "market://details?id=x", "", "", {}});
  using Argv = std::vector<std::string>;
  // Five intents give three programs and two log lines: the odd id and the market link are logged
  // and start nothing.
  EXPECT_EQ(spawned,
            (std::vector<Argv>{{"xdg-open", "https://cafebazaar.ir/app/com.example.velkora"},
                               {"xdg-open", "https://cafebazaar.ir/app/com.example.velkora"},
                               {"xdg-open", "https://t.me/velkora"}}));
  auto lines = log.Take();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("app id"), std::string::npos);
  EXPECT_NE(lines[1].find("not handled"), std::string::npos);
}

TEST_F(DesktopBridgeTest, OnlyWebLinksAreOpened) {
  struct Case {
    const char* url;
    bool opened;
  } const cases[] = {
      {"https://t.me/velkora", true},
      {"HTTP://Example.com/a?b=c;d&e=$(id)", true},  // odd but harmless: no shell ever sees it
      {"http://", false},
      {"https:///path", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-https://x.example", false},
      {"https://x.example/a b", false},
      {"https://x.example/\n--help", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // Cleared for each link, so the count below is 0 or 1 for this link alone.
    spawned.clear();
    auto bridge = Make();
    bridge.OpenUrl(c.url);
    EXPECT_EQ(spawned.size(), c.opened ? 1u : 0u) << c.url;
    EXPECT_EQ(DesktopAndroidBridge::IsWebLink(c.url), c.opened) << c.url;
  }
  // Length is limited too: the 18 characters of the start and 3000 more make 3018, which is
  // refused although each character is allowed.
  EXPECT_FALSE(DesktopAndroidBridge::IsWebLink("https://x.example/" + std::string(3000, 'a')));
}

TEST_F(DesktopBridgeTest, ATextShareGoesToTheClipboardAndTheLog) {
  test::TempDir bin;
  // The tool only has to exist and be executable on PATH for the bridge to choose it. It never
  // runs, because the fixture records the call.
  std::ofstream(bin / "xclip") << "#!/bin/false\n";
  ::chmod((bin / "xclip").c_str(), 0755);
  std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  const char* old_display = std::getenv("DISPLAY");
  const char* old_wayland = std::getenv("WAYLAND_DISPLAY");
  // The texts are copied before the environment changes, since setenv and unsetenv may invalidate
  // what getenv returned. Later the old pointers serve only to tell whether a variable was set.
  std::string saved_display = old_display ? old_display : "",
              saved_wayland = old_wayland ? old_wayland : "";
  ::setenv("PATH", bin.path().c_str(), 1);
  ::setenv("DISPLAY", ":99", 1);
  ::unsetenv("WAYLAND_DISPLAY");

  // At this point PATH holds only the folder with xclip, and there is an X display but no Wayland
  // one, so the choice does not depend on the machine.
  auto bridge = Make();
  const std::string text = "بازی کن!\n\n https://example.com/v";
  bridge.StartActivity(
      {"android.intent.action.SEND", "", "", "image/jpeg", {{"android.intent.extra.TEXT", text}}});
  ::unsetenv("DISPLAY");
  // xclip is still on PATH, but without a display it is not chosen; the text then goes to the log
  // alone.
  bridge.StartActivity(
      {"android.intent.action.SEND", "", "", "image/jpeg", {{"android.intent.extra.TEXT", "x"}}});

  ::setenv("PATH", old_path.c_str(), 1);
  // The environment is restored before the ASSERTs below, which could leave the test early. A
  // display that was not set before needs nothing here, as it is already unset.
  if (old_display) ::setenv("DISPLAY", saved_display.c_str(), 1);
  if (old_wayland) ::setenv("WAYLAND_DISPLAY", saved_wayland.c_str(), 1);

  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0], (std::vector<std::string>{"xclip", "-selection", "clipboard"}));
  EXPECT_EQ(stdin_texts, std::vector<std::string>{text});
  auto lines = log.Take();
  // Each share writes its text, and the second adds the line about the missing tool, which makes
  // three.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "share: " + text);
  EXPECT_EQ(lines[1], "share: x");
  EXPECT_NE(lines[2].find("no clipboard tool"), std::string::npos);
}

// In the window the share goes to the window's clipboard and the window says so; a
// clipboard that refuses says nothing.
TEST_F(DesktopBridgeTest, WithTheWindowsClipboardAShareIsCopiedThereAndNoticed) {
  std::vector<std::string> copied, notices;
  bool accept = true;
  DesktopAndroidBridge::Settings s;
  s.spawn = [this](const std::vector<std::string>& argv, const std::string*) {
    spawned.push_back(argv);
    return true;
  };
  // When this is set the bridge uses it in place of a clipboard program. Its result decides
  // whether the notice is shown.
  s.copy_text = [&](const std::string& text) {
    copied.push_back(text);
    return accept;
  };
  s.notify = [&](const std::string& text) { notices.push_back(text); };
  DesktopAndroidBridge bridge(log, s);
  const platform::Intent share{"android.intent.action.SEND", "", "", "image/jpeg",
                               {{"android.intent.extra.TEXT", "بازی کن!\n\n https://example.com/v"}}};
  bridge.StartActivity(share);
  accept = false;
  bridge.StartActivity(share);
  // Both shares were offered to the clipboard, but only the accepted one led to a notice.
  EXPECT_EQ(copied.size(), 2u);
  EXPECT_EQ(copied[0], "بازی کن!\n\n https://example.com/v");
  EXPECT_EQ(notices, std::vector<std::string>{"متن معرفی بازی کپی شد"});
  // The refused copy does not fall back to an outside program either.
  EXPECT_TRUE(spawned.empty());
}

TEST(DesktopBridgeSpawn, ArgumentsReachTheProgramUntouchedWithoutAShell) {
  test::TempDir dir;
  auto opener = dir / "opener";
  auto out = dir / "args";
  auto pwned = dir / "pwned";
  // Records its argument and its standard input, one per line.
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" << out.string() << "'\ncat >> '"
                        << out.string() << "'\n";
  ::chmod(opener.c_str(), 0755);
  // A shell would run the touch commands in this text and create the pwned file. Passed as a
  // single argument, it has to arrive letter for letter.
  const std::string url =
      "https://x.example/a;touch${IFS}" + pwned.string() + "&b=$(touch " + pwned.string() + ")";
  const std::string input = "piped text";
  ASSERT_TRUE(DesktopAndroidBridge::Spawn({opener.string(), url}, &input));
  // Spawn may return before the program is done, so this waits up to 200 times 10 ms, about 2
  // seconds. The piped text is written last, so once it is there the argument is there too.
  for (int i = 0; i < 200 && ReadWholeFile(out).value_or("").find(input) == std::string::npos;
       ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The line break after the link comes from printf in the script; the input is copied as it is
  // and so ends without one.
  EXPECT_EQ(ReadWholeFile(out).value_or(""), url + "\n" + input);
  EXPECT_FALSE(std::filesystem::exists(pwned));
  // A program that cannot be started is reported to the caller as false, not lost in the child.
  EXPECT_FALSE(DesktopAndroidBridge::Spawn({(dir / "no-such-program").string()}, nullptr));
}

TEST(Logs, FileLogAppendsAndRecordingLogKeepsAndForwards) {
  test::TempDir dir;
  auto file = dir / "velkora.log";
  {
    FileLog log(file, false);
    log.Write("first");
  }
  {
    // Opens the same file a second time; the line written before must survive, which the order
    // check at the end confirms.
    FileLog log(file, false);
    RecordingLog recording(&log);
    recording.Write("second");
    EXPECT_EQ(recording.Take(), std::vector<std::string>{"second"});
    EXPECT_TRUE(recording.Take().empty());
  }
  std::string text = *ReadWholeFile(file);
  // The space before and the line break after show that the text stands last on its line, behind a
  // prefix that is not checked here.
  EXPECT_NE(text.find(" first\n"), std::string::npos);
  EXPECT_NE(text.find(" second\n"), std::string::npos);
  EXPECT_LT(text.find("first"), text.find("second"));
}

TEST(Paths, DesktopFollowsXdgAndJoinsNames) {
  test::TempDir dir;
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied before the first setenv, after which the pointer from getenv may no longer be valid.
  std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  Paths desktop = Paths::Desktop();
  EXPECT_EQ(desktop.DataDir(), dir / "velkora");
  // Asking for the desktop paths also creates the folder, so callers can write into it right away.
  EXPECT_TRUE(std::filesystem::is_directory(desktop.DataDir()));
  EXPECT_EQ(desktop.Join("ListWord"), dir / "velkora" / "ListWord");
  const char* old_home = std::getenv("HOME");
  std::string saved_home = old_home ? old_home : "";
  ::setenv("HOME", (dir / "home").c_str(), 1);
  ::setenv("XDG_DATA_HOME", "relative/dir", 1);  // must be ignored
  // The XDG rules accept only absolute paths, so the relative value is passed over and the folder
  // falls back to .local/share under HOME.
  EXPECT_EQ(Paths::Desktop().DataDir(), dir / "home" / ".local" / "share" / "velkora");
  // A variable that was not set must be removed again and not left empty, as the two are different
  // states for later tests.
  if (old)
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  if (old_home)
    ::setenv("HOME", saved_home.c_str(), 1);
  else
    ::unsetenv("HOME");

  // Building the object creates the folder together with its missing parent "run".
  Paths driver(dir / "run" / "data");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "run" / "data"));
}

}  // namespace
}  // namespace velkora::platform
