// The desktop's placeholder video in the menu: the automatic ad and a rewarded video drawn
// full-screen with their countdown, a close before the end that earns nothing, and a
// video watched to the end that doubles the daily gift.

#include <gtest/gtest.h>

#include "backends/desktop/LocalAdClient.h"
#include "engine/Label.h"
#include "menus/MenuWorld.h"
#include "promo/AdScreen.h"
#include "promo/GiftTime.h"
#include "promo/MoviTapsell.h"
#include "promo/MoviTime.h"

namespace velkora::test {
namespace {

struct Desktop {
  Desktop()
      : dir(FreshTempDir()),
        ads({.now = [this] { return now; }}),
        session({.services = DefaultHeadlessOptions(dir), .ads = &ads}) {
    session.engine().RegisterScene(
        "Menu", [this](engine::Scene& s) { scenes::BuildMenuScene(s, context); });
    session.headless().prefs().SetInt("update_gift", 2);
    session.engine().LoadSceneNow("Menu");
    session.Frames(1);
  }
  ~Desktop() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  template <class T>
  T& Component() {
    return *session.engine().scene()->FindComponent<T>();
  }
  bool Shown() { return Component<AdScreen>().panel_ad->activeSelf(); }
  std::string Countdown() { return Component<AdScreen>().txt_time->text(); }
  void Wait(double seconds) {
    now += seconds;
    session.Frames(2);
  }

  std::filesystem::path dir;
  double now = 0;
  app::LocalAdClient ads;
  backends::HeadlessSession session;
  content::Content content;
  scenes::SceneContext context{content};
};

TEST(PlaceholderVideo, ClosingEarlyEarnsNothingAndTheEndDoublesTheGift) {
  Desktop d;
  // The automatic ad of the first start, closed at once.
  d.session.Frames(2);
  ASSERT_TRUE(d.Shown());
  EXPECT_EQ(d.Countdown(), "5");
  d.Component<AdScreen>().CloseAd();
  d.session.Frames(2);
  EXPECT_FALSE(d.Shown());

  // The video button's video, closed before its end: the request stays raised.
  d.Component<MoviTime>().MoviClick();
  d.session.Frames(3);
  ASSERT_TRUE(d.Shown());
  d.Wait(3.5);
  EXPECT_EQ(d.Countdown(), "2");
  d.Component<AdScreen>().CloseAd();
  d.session.Frames(60);
  EXPECT_EQ(static_cast<int>(GameManager::coin), 100);
  EXPECT_TRUE(d.Component<MoviTapsell>().mov);

  // The gift: pick a box and watch its video to the end. The earlier request waits
  // behind the gift's, which comes first.
  GiftTime& gift = d.Component<GiftTime>();
  gift.GiftClick();
  gift.GiftBox(0);
  const int amount = gift.coin;
  d.session.Frames(90);
  gift.MoviClick();
  d.session.Frames(3);
  ASSERT_TRUE(d.Shown());
  d.Wait(5);
  EXPECT_EQ(d.Countdown(), "");
  EXPECT_TRUE(d.Component<AdScreen>().gm_done->activeSelf());
  EXPECT_EQ(static_cast<int>(gift.coin), 2 * amount);
  d.Component<AdScreen>().CloseAd();
  d.session.Frames(120);
  EXPECT_EQ(static_cast<int>(GameManager::coin), 100 + 2 * amount);
  EXPECT_TRUE(d.Component<MoviTapsell>().mov);
}

}  // namespace
}  // namespace velkora::test
