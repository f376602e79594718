// The menu's automatic ad: one request at most every 15 minutes, the wait started before
// the request, and nothing paid for its reward.

#include <gtest/gtest.h>

#include "menus/MenuWorld.h"
#include "promo/BannerTapsell.h"

namespace velkora::test {
namespace {

// Loads the menu with nothing stored and follows the automatic ad through the scripted ad client,
// the stored wait and the log. Each later Load stands for another visit to the menu, with the wall
// clock moved on in between.
struct Banner {
  Banner() { w.Load("Menu"); }
  /// Requests for the automatic ad's zone since the last call.
  int Requests() {
    // TakeCalls empties the record, so calls for other zones are dropped as well and each count
    // starts from the previous one.
    int n = 0;
    for (auto& call : w.headless.ads().TakeCalls())
      if (call.op == "request" && call.zone == w.Component<BannerTapsell>().Baner_Id) ++n;
    return n;
  }
  std::string Stored() { return w.headless.plain().GetString("lastBanner", "0"); }
  MenuWorld w;
};

TEST(AdBanner, OneRequestAtMostEveryFifteenMinutes) {
  Banner b;
  EXPECT_EQ(b.Requests(), 1) << "nothing stored: the first start asks";
  const std::string first = b.Stored();
  EXPECT_EQ(first.front(), '-') << "stored before any answer";
  ASSERT_TRUE(b.w.headless.ads().ErrorOldest("offline"));
  EXPECT_TRUE(b.w.LogContains("Error offline"));
  EXPECT_EQ(b.Stored(), first) << "a failed request keeps its wait";

  // One frame of 1/60 s is left out for the frame that runs. The two checks then fall at 899 s and
  // 901 s, either side of the 900 s limit.
  b.w.headless.wall_clock().Advance(899 - 1.0 / 60);
  b.w.Load("Menu");
  EXPECT_EQ(b.Requests(), 0) << "899 s later";
  b.w.headless.wall_clock().Advance(2);
  b.w.Load("Menu");
  EXPECT_EQ(b.Requests(), 1) << "901 s later";
  EXPECT_NE(b.Stored(), first);
}

TEST(AdBanner, ItsRewardOnlyLogs) {
  Banner b;
  const int coins = b.w.headless.prefs().GetInt("coin", 100);
  ASSERT_TRUE(b.w.headless.ads().RespondOldest());
  ASSERT_TRUE(b.w.headless.ads().Open());
  ASSERT_TRUE(b.w.headless.ads().Reward());
  ASSERT_TRUE(b.w.headless.ads().Close());
  // Leaves time for a payment made some frames after the reward.
  b.w.Frames(30);
  const std::string zone = b.w.Component<BannerTapsell>().Baner_Id;
  for (const char* line : {"on response ", "onOpenAd ", "onReward ", "onCloseAd "})
    EXPECT_TRUE(b.w.LogContains(line + zone)) << line;
  EXPECT_EQ(b.w.headless.prefs().GetInt("coin", 100), coins);
  EXPECT_EQ(static_cast<int>(GameManager::coin), 100);
}

}  // namespace
}  // namespace velkora::test
