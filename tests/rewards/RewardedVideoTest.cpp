// The menu's rewarded videos: routing a reward by precedence, the video button and its
// daily count, the gift box and the update gift, and coins that survive leaving mid-flight.

#include <gtest/gtest.h>

#include <map>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "menus/MenuWorld.h"
#include "promo/GiftTime.h"
#include "promo/MoviTapsell.h"
#include "promo/MoviTime.h"
#include "promo/UpdateGift.h"
#include "rewards/ShopCoin.h"

namespace velkora::test {
namespace {

// Runs the menu's rewarded videos against a headless ad client, so a test decides when a request
// is answered, fails or pays. The fixture stores its preferences, loads the menu and clears the
// automatic ad's request; tests then click a button or box, answer through `ads()` and run frames
// until the labels land. Money is checked twice: `stored()` is the saved balance, which rises when
// a label takes off, and `coin()` is the counter, which catches up on landing. A raised `gif`,
// `mov` or `update` flag marks who is waiting for a reward, and one reward serves one flag.
struct Menu {
  /// `level`: levels solved (1 or more opens the update gift unless `update_gift` says
  /// it was handled).
  explicit Menu(int level = 0, int update_gift = 2) {
    // Both values are written before the load because the scene decides at creation whether the
    // update gift opens.
    w.headless.prefs().SetInt("level", level);
    w.headless.prefs().SetInt("update_gift", update_gift);
    w.Load("Menu");
    // The automatic ad asks first; out of the way, so the videos' requests come first.
    EXPECT_TRUE(ads().ErrorOldest("no automatic ad here"));
  }
  MoviTapsell& movi() { return w.Component<MoviTapsell>(); }
  GiftTime& gift() { return w.Component<GiftTime>(); }
  MoviTime& button() { return w.Component<MoviTime>(); }
  UpdateGift& up() { return w.Component<UpdateGift>(); }
  platform::HeadlessAdClient& ads() { return w.headless.ads(); }
  int coin() { return static_cast<int>(GameManager::coin); }
  // The fallback of -1 tells "never written" from a real balance: a fresh menu shows 100 coins
  // with nothing stored.
  int stored() { return w.headless.prefs().GetInt("coin", -1); }
  int count() { return w.headless.prefs().GetInt("count_movi", 5); }

  /// The requested video arrives and is watched to its reward.
  void Watch() {
    ASSERT_TRUE(ads().RespondOldest());
    ASSERT_TRUE(ads().Reward());
  }
  /// Opens the gift and picks box `pos`; its amount becomes `amount`.
  void Pick(int pos = 1, int amount = 0) {
    gift().GiftClick();
    gift().GiftBox(pos);
    // Overwriting the drawn amount after the pick makes the sums predictable; 0 keeps the draw.
    if (amount) gift().coin = amount;
  }
  /// Frames until no label is flying.
  int Land() {
    int n = 0;
    // Four flags cover the gift, button and update labels. The cap of 600 frames ends the loop if
    // a label stalls, and the balance checks that follow then fail. A result of 0 means that
    // nothing was flying, which tests use to prove that a call paid nothing.
    while ((movi().delgift || movi().delmovi || movi().update_gift || movi().delmov) && n < 600) {
      w.Frames(1);
      ++n;
    }
    return n;
  }

  MenuWorld w;
};

// Three requests are up at once and three rewards arrive. The gift is served first, then the
// button, then the update gift: 100 + 2 * 15 = 130, + 25 = 155, + 2 * 100 = 355 stored, while the
// counter stays at 100 until the labels land.
TEST(RewardedVideo, ARewardPaysTheFirstRaisedRequestAndLeavesTheOthers) {
  Menu m(3, 0);  // the update gift is open
  m.Pick(1, 15);
  m.gift().MoviClick();
  m.button().MoviClick();
  m.up().MoviClick();
  EXPECT_EQ(m.ads().PendingRequests(), 3u);
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(m.ads().RespondOldest());

  ASSERT_TRUE(m.ads().Reward());
  EXPECT_FALSE(m.movi().gif);
  EXPECT_TRUE(m.movi().mov);
  EXPECT_TRUE(m.movi().update);
  EXPECT_TRUE(m.movi().delgift);
  EXPECT_EQ(static_cast<int>(m.gift().coin), 30);
  EXPECT_EQ(m.stored(), 130) << "stored when the label starts";
  EXPECT_EQ(m.coin(), 100);

  ASSERT_TRUE(m.ads().Reward());
  EXPECT_FALSE(m.movi().mov);
  EXPECT_TRUE(m.movi().update);
  EXPECT_TRUE(m.movi().delmovi);
  EXPECT_EQ(m.stored(), 155);
  EXPECT_EQ(m.count(), 4) << "in the same write as its coins";

  ASSERT_TRUE(m.ads().Reward());
  EXPECT_FALSE(m.movi().update);
  EXPECT_EQ(m.up().coin, 200);
  EXPECT_EQ(m.stored(), 355);
  EXPECT_EQ(m.w.headless.prefs().GetInt("update_gift", 0), 2);

  m.Land();
  EXPECT_EQ(m.coin(), 355);
  EXPECT_EQ(m.stored(), 355);
}

TEST(RewardedVideo, ARewardWithNoRequestOnlyLogs) {
  Menu m;
  m.button().MoviClick();
  m.Watch();  // pays the button
  m.Land();
  m.w.log();
  // Emptied so that the exact comparison below sees only what the next reward logs.
  m.w.lines.clear();
  ASSERT_TRUE(m.ads().Reward());  // the same ad rewards again: nothing is raised now
  EXPECT_EQ(m.w.log(), (std::vector<std::string>{"onReward " + m.movi().zone_Id}));
  m.w.Frames(30);
  EXPECT_EQ(m.coin(), 125);
  EXPECT_EQ(m.stored(), 125);
}

TEST(RewardedVideo, AFailedRequestTellsThePlayerAndLeavesItsFlag) {
  Menu m;
  m.button().MoviClick();
  EXPECT_EQ(m.w.Component<ShopCoin>().last_alarm, u"در حال آماده سازی آگهی");
  // The error uses up the request but not the flag, so `mov` is still up when the button is
  // clicked again below.
  ASSERT_TRUE(m.ads().ErrorOldest("offline"));
  EXPECT_EQ(m.w.Component<ShopCoin>().last_alarm, u"اتصال به اینترنت خود را بررسی کنید");
  EXPECT_TRUE(m.w.LogContains("Error offline"));
  EXPECT_TRUE(m.movi().mov);
  EXPECT_EQ(m.ads().PendingRequests(), 0u) << "no retry";

  // An abandoned display: logged, nothing paid, the flag still up.
  m.button().MoviClick();
  ASSERT_TRUE(m.ads().RespondOldest());
  ASSERT_TRUE(m.ads().Close());
  ASSERT_TRUE(m.ads().ShowError("broken"));
  EXPECT_TRUE(m.w.LogContains("onCloseAd "));
  EXPECT_TRUE(m.w.LogContains("onError broken"));
  EXPECT_TRUE(m.movi().mov);
  EXPECT_EQ(m.coin(), 100);
  EXPECT_EQ(m.stored(), -1) << "nothing written";
}

TEST(RewardedVideo, AClosedGiftIsNeverPaidAgainByALaterReward) {
  Menu m;
  m.Pick(0, 20);
  m.gift().MoviClick();
  ASSERT_TRUE(m.ads().ErrorOldest("offline"));
  // The flag outlives the failed request. If closing left it up, the button's reward further down
  // would go to the gift, which comes first, and pay the box a second time.
  EXPECT_TRUE(m.movi().gif);
  m.gift().CloseGift();
  EXPECT_FALSE(m.movi().gif) << "closing takes the request back";
  EXPECT_EQ(m.stored(), 120);
  m.Land();
  EXPECT_EQ(m.coin(), 120);

  // The video button's reward now takes its own route.
  m.button().MoviClick();
  m.Watch();
  EXPECT_TRUE(m.movi().delmovi);
  // Still 20 and not 40: the reward did not pass through the gift's doubling.
  EXPECT_EQ(static_cast<int>(m.gift().coin), 20);
  m.Land();
  EXPECT_EQ(m.coin(), 145);
  EXPECT_EQ(m.stored(), 145);

  // Closing or asking again after the payout pays nothing.
  m.gift().CloseGift();
  m.gift().MoviClick();
  EXPECT_EQ(m.ads().PendingRequests(), 0u);
  // Zero frames means that neither call started a label.
  EXPECT_EQ(m.Land(), 0);
  EXPECT_EQ(m.stored(), 145);
}

// The ad is already loaded when the panel closes, so its reward arrives with `update` lowered and
// `mov` raised. The close pays the plain 100 and the reward pays the button's 25, giving 225 with
// the starting 100.
TEST(RewardedVideo, TheUpdateGiftsCloseTakesItsRequestBack) {
  Menu m(1, 0);
  m.up().MoviClick();
  ASSERT_TRUE(m.ads().RespondOldest());
  m.up().CloseGift();
  EXPECT_FALSE(m.movi().update);
  m.button().MoviClick();
  ASSERT_TRUE(m.ads().Reward());  // the update gift's own video, arriving after the close
  EXPECT_EQ(m.up().coin, 100);
  m.Land();
  EXPECT_EQ(m.stored(), 100 + 100 + 25) << "the reward went to the next raised request";
}

TEST(GiftBox, AmountsFollowTheTableWithTenTwiceAsLikely) {
  Menu m;
  m.gift().GiftClick();
  std::map<int, int> seen;
  const int draws = 6000;
  for (int k = 0; k < draws; ++k) {
    // A pick switches further picks off, so the box is armed again by hand before each draw.
    m.gift().active = true;
    m.gift().GiftBox(k % 3);
    ++seen[m.gift().coin];
  }
  // Checked before the lookups below, because `seen[...]` would insert a missing amount and hide
  // the gap.
  ASSERT_EQ(seen.size(), 5u);
  // Ten is expected 2000 times in 6000 draws and each other amount 1000 times. The margins are
  // about four standard deviations (roughly 37 and 29), wide enough for chance but too narrow for
  // an even split of 1200 each.
  EXPECT_NEAR(seen[10], draws / 3, 150);
  for (int amount : {15, 20, 25, 30}) EXPECT_NEAR(seen[amount], draws / 6, 120) << amount;
}

TEST(GiftBox, ThePickShowsItsAmountOnceAndOffersTheVideoLater) {
  Menu m;
  EXPECT_TRUE(m.gift().btn->interactable());
  m.gift().GiftClick();
  EXPECT_TRUE(m.gift().panel_gift->activeSelf());
  EXPECT_FALSE(m.gift().btn->interactable());
  EXPECT_FALSE(m.gift().gm_close->activeSelf()) << "no close before a pick";
  // Closing without a pick has no amount to pay, so no label starts.
  m.gift().CloseGift();
  EXPECT_EQ(m.Land(), 0);

  m.gift().GiftBox(2);
  const int amount = m.gift().coin;
  EXPECT_EQ(m.gift().AmountLabel()->text(), std::to_string(amount));
  EXPECT_TRUE(m.gift().gm_close->activeSelf());
  m.gift().GiftBox(0);
  EXPECT_EQ(m.gift().position, 2) << "a second pick does nothing";
  EXPECT_EQ(static_cast<int>(m.gift().coin), amount);

  // At 60 frames a second 1.5 s is 90 frames; checking at 89 and again at 90 pins the moment of
  // the offer from both sides.
  m.w.Frames(89);
  EXPECT_FALSE(m.gift().gm_movi->activeSelf());
  m.w.Frames(1);
  EXPECT_TRUE(m.gift().gm_movi->activeSelf()) << "1.5 s after the pick";
  EXPECT_FALSE(m.gift().gm_sandogh->activeSelf());

  m.gift().CloseGift();
  m.Land();
  EXPECT_EQ(m.coin(), 100 + amount);
  EXPECT_EQ(m.gift().AmountLabel()->text(), "");
}

TEST(GiftBox, NoOfferWithoutVideosLeftAndTheDayStartsAtOpening) {
  Menu m;
  // Set after the menu has loaded, so the offer must follow the count as it stands later, not the
  // one at creation.
  m.w.headless.prefs().SetInt("count_movi", 0);
  m.Pick();
  // Well past the 90 frames after which the video would be offered.
  m.w.Frames(120);
  EXPECT_FALSE(m.gift().gm_movi->activeSelf());
  EXPECT_TRUE(m.gift().gm_sandogh->activeSelf());

  // The gift was opened and picked but never closed, and the reloaded menu still shows the wait.
  m.w.Load("Menu");
  EXPECT_FALSE(m.gift().btn->interactable());
  EXPECT_TRUE(m.gift().gm_time->activeSelf());
  EXPECT_EQ(m.gift().txt_hour->text(), "23");
}

TEST(GiftBox, ADoubledGiftLandsOnce) {
  Menu m;
  m.Pick(1, 25);
  m.gift().MoviClick();
  m.Watch();
  EXPECT_EQ(static_cast<int>(m.gift().coin), 50);
  EXPECT_EQ(m.gift().AmountLabel()->text(), "50");
  EXPECT_FALSE(m.gift().gm_movi->activeSelf());
  // The doubled 50 is already stored and flying, so this close must add nothing: the store stays
  // at 150.
  m.gift().CloseGift();  // a tap on close during the flight
  EXPECT_EQ(m.stored(), 150);
  const int frames = m.Land();
  EXPECT_GT(frames, 1);
  EXPECT_EQ(m.coin(), 150);
  EXPECT_EQ(m.stored(), 150);
  // The payout lowered the gift's flag, so the repeated reward finds no request to pay.
  EXPECT_TRUE(m.ads().Reward());  // a repeated reward callback
  m.w.Frames(10);
  EXPECT_EQ(m.stored(), 150);
}

TEST(UpdateGift, OpensOnceForAReturningPlayer) {
  struct Case {
    int level, stored;
    bool opens;
    int after;  // "update_gift" after the first start
  };
  // A player with no solved level is marked as handled (0 becomes 2) and sees no gift. With levels
  // solved, 0 and 1 open it and stay as they are until it is paid; 2, 7 and -1 keep it shut and
  // are left alone.
  const Case cases[] = {{0, 0, false, 2}, {1, 0, true, 0}, {5, 1, true, 1},
                        {5, 2, false, 2}, {5, 7, false, 7}, {5, -1, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " stored " << c.stored);
    Menu m(c.level, c.stored);
    EXPECT_EQ(m.up().anim_gift->gameObject().activeSelf(), c.opens);
    // The fallback of -100 is outside the table, so a missing key cannot pass for the stored -1.
    EXPECT_EQ(m.w.headless.prefs().GetInt("update_gift", -100), c.after);
    if (c.opens) {
      EXPECT_EQ(m.up().txt_update->text(), "100");
    }
  }
}

TEST(UpdateGift, PaysItsAmountOrTwiceWithAVideoAndIsHandledWithIt) {
  for (bool video : {false, true}) {
    SCOPED_TRACE(video);
    Menu m(4, 0);
    if (video) {
      m.up().MoviClick();
      m.Watch();
      EXPECT_EQ(m.up().txt_update->text(), "200");
    } else {
      m.up().CloseGift();
    }
    const int gift = video ? 200 : 100;
    EXPECT_EQ(m.stored(), 100 + gift);
    EXPECT_EQ(m.w.headless.prefs().GetInt("update_gift", 0), 2);
    m.Land();
    EXPECT_EQ(m.coin(), 100 + gift);
    // The gift is already paid, so a second close must neither start a label nor change the store.
    m.up().CloseGift();
    m.Land();
    EXPECT_EQ(m.stored(), 100 + gift) << "paid once";
    m.w.Load("Menu");
    EXPECT_FALSE(m.up().anim_gift->gameObject().activeSelf());
  }
}

// Showing the panel does not mark the gift as handled; the payout does. Leaving before it
// therefore keeps the stored 0, and the next menu opens the gift again.
TEST(UpdateGift, QuittingWithThePanelOpenBringsItBack) {
  Menu m(2, 0);
  m.w.Load("Menu");
  EXPECT_TRUE(m.up().anim_gift->gameObject().activeSelf());
}

// Five videos at 25 coins each take the balance from 100 to 225 and the count from 5 to 0.
TEST(VideoButton, FiveVideosADayThenTheButtonWaitsForTheNextDay) {
  Menu m;
  EXPECT_EQ(m.button().txt_count->text(), "5");
  for (int k = 0; k < 5; ++k) {
    ASSERT_TRUE(m.button().btn->interactable()) << k;
    m.button().MoviClick();
    m.Watch();
    m.Land();
  }
  EXPECT_EQ(m.coin(), 225);
  EXPECT_EQ(m.count(), 0);
  m.w.Frames(1);
  EXPECT_FALSE(m.button().btn->interactable());
  EXPECT_TRUE(m.button().gm_time->activeSelf());
  EXPECT_EQ(m.button().txt_count->text(), "0");
  m.button().MoviClick();
  EXPECT_EQ(m.ads().PendingRequests(), 0u);

  // The deadline is read back at creation, and quitting does not clear it.
  const std::string deadline = m.w.headless.plain().GetString("lastMoviOpen", "0");
  EXPECT_EQ(deadline.front(), '-');
  m.w.Load("Menu");
  EXPECT_FALSE(m.button().btn->interactable());
  m.button().OnQuit();
  EXPECT_EQ(m.w.headless.plain().GetString("lastMoviOpen", "0"), deadline);

  // One full day in seconds; the running menu must notice the passed deadline by itself, without a
  // reload.
  m.w.headless.wall_clock().Advance(86400);
  m.w.Frames(2);
  EXPECT_TRUE(m.button().btn->interactable());
  EXPECT_FALSE(m.button().gm_time->activeSelf());
  EXPECT_EQ(m.count(), 5);
  EXPECT_EQ(m.button().txt_count->text(), "5");
}

TEST(VideoButton, ASecondRewardInFlightAddsToTheSameLabel) {
  Menu m;
  m.button().MoviClick();
  m.Watch();
  // Two frames leave the first label in the air, so the second reward joins it: the label reads 25
  // + 25 = 50 and the counter ends at 150.
  m.w.Frames(2);
  m.button().MoviClick();
  m.Watch();
  EXPECT_EQ(m.button().txt_coin->text(), "50");
  m.Land();
  EXPECT_EQ(m.coin(), 150);
  // The next one starts from the button again.
  m.button().MoviClick();
  m.Watch();
  EXPECT_EQ(m.button().txt_coin->text(), "25");
  EXPECT_GT(m.Land(), 1) << "a visible flight";
}

// Each route stores its coins at take-off, so loading another scene in mid-flight shows the full
// sum: 115 for the gift, 125 for the button and 200 for the update gift.
TEST(RewardedVideo, LeavingDuringAnyFlightLosesNoCoins) {
  enum Flight { kGift, kButton, kUpdate };
  for (Flight f : {kGift, kButton, kUpdate}) {
    SCOPED_TRACE(f);
    Menu m(3, 0);
    if (f == kGift) {
      m.Pick(0, 15);
      m.gift().CloseGift();
    } else if (f == kButton) {
      m.button().MoviClick();
      m.Watch();
    } else {
      m.up().CloseGift();
    }
    m.w.Frames(2);
    const int expected = 100 + (f == kGift ? 15 : f == kButton ? 25 : 100);
    // Proves that the scene really is left before the landing; otherwise the checks after the load
    // would show nothing.
    EXPECT_EQ(m.coin(), 100) << "still flying";
    m.w.Load("Level");
    EXPECT_EQ(m.coin(), expected);
    EXPECT_EQ(m.stored(), expected);
  }
}

}  // namespace
}  // namespace velkora::test
