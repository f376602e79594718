// Coin packs: what each pack credits, which failures the player sees, and that a
// purchase is credited once, for the product bought, whatever the store's callbacks do.

#include <gtest/gtest.h>

#include "backends/desktop/OfflineBillingClient.h"
#include "engine/Label.h"
#include "menus/MenuWorld.h"
#include "platform/DurableWriter.h"
#include "puzzle/GameManager.h"
#include "rewards/InAppStore.h"
#include "rewards/ShopCoin.h"
#include "rewards/StoreDialog.h"

namespace velkora::test {
namespace {

const std::u16string kBought = u"خرید سکه با موفقیت انجام شد";
const std::u16string kFailed = u"خرید انجام نشد";

struct Shop {
  Shop() {
    w.content.settings.products = {{"p420", 0, ""},
                                   {"p1280", 0, ""},
                                   {"p2700", 0, ""},
                                   {"p5800", 0, ""},
                                   {"p7000", 1, ""}};
    w.headless.prefs().SetInt("coin", 50);
    w.Load("Menu");
    w.headless.billing().TakeCalls();
  }
  InAppStore& store() { return w.Component<InAppStore>(); }
  platform::HeadlessBillingClient& billing() { return w.headless.billing(); }
  int Stored() { return w.headless.prefs().GetInt("coin", -1); }
  std::optional<std::u16string> Alarm() { return w.Component<ShopCoin>().last_alarm; }
  std::vector<std::string> Ops() {
    std::vector<std::string> out;
    for (auto& c : billing().TakeCalls()) out.push_back(c.op + " " + c.product);
    return out;
  }
  MenuWorld w;
};

TEST(InAppStore, EachPackCreditsItsCoinsOnceAndIsConsumedAfter) {
  for (int pack = 0; pack < 5; ++pack) {
    SCOPED_TRACE(pack);
    Shop s;
    s.store().purchaseProduct(pack);
    const std::string product = s.w.content.settings.products[pack].id;
    ASSERT_TRUE(s.billing().Succeed());
    const int coins = InAppStore::kPackCoins[pack];
    EXPECT_EQ(GameManager::coin, 50 + coins);
    EXPECT_EQ(s.Stored(), 50 + coins);
    EXPECT_EQ(s.Alarm(), kBought);
    EXPECT_TRUE(s.w.headless.prefs().GetBool("order:headless-order-1", false));
    // Consumable packs are consumed so they can be bought again; pack 4 is bought once.
    std::vector<std::string> ops = {"buy " + product};
    if (pack < 4) ops.push_back("consume token-headless-order-1");
    EXPECT_EQ(s.Ops(), ops);
  }
}

// The window's game saves on a writer thread: the consume waits until the order and its
// coins are on the disk, without holding a frame.
TEST(InAppStore, WithSavesOffTheFrameTheConsumeWaitsForTheCoinsOnDisk) {
  Shop s;
  platform::DurableWriter writer(s.w.headless.log(), /*held=*/true);
  platform::DurableWriter::Install(&writer);
  s.store().purchaseProduct(0);
  ASSERT_TRUE(s.billing().Succeed());
  s.w.Frames(5);
  EXPECT_EQ(s.Ops(), std::vector<std::string>{"buy p420"});
  writer.Hold(false);
  writer.Flush();
  s.w.Frames(1);
  EXPECT_EQ(s.Ops(), std::vector<std::string>{"consume token-headless-order-1"});
  platform::DurableWriter::Install(nullptr);
}

TEST(InAppStore, OnlyTheFailuresThatMeanSomethingAreShown) {
  struct Case {
    int code;
    bool shown;
  } const cases[] = {{-1005, false}, {0, false}, {1, true},   {2, true},   {3, false},
                     {4, true},      {8, true},  {9, false},  {10, false}, {11, false},
                     {12, true},     {15, false}, {16, true}, {17, true},  {18, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Shop s;
    s.store().purchaseProduct(1);
    ASSERT_TRUE(s.billing().Fail(c.code, "why"));
    EXPECT_EQ(s.Alarm().has_value(), c.shown);
    if (c.shown) {
      EXPECT_EQ(*s.Alarm(), kFailed);
    }
    EXPECT_EQ(s.Stored(), 50);
    EXPECT_TRUE(s.w.LogContains("purchase failed: code " + std::to_string(c.code)));
  }
}

TEST(InAppStore, ASuccessForAnotherProductOrForNothingCreditsNothing) {
  Shop s;
  s.store().purchaseProduct(0);
  ASSERT_TRUE(s.billing().Succeed("p7000"));
  EXPECT_EQ(s.Stored(), 50) << "neither pack 0 nor the product that was not asked for";
  EXPECT_TRUE(s.w.LogContains("purchase success for p7000 while p420 was requested"));
  ASSERT_TRUE(s.billing().Succeed());  // the real answer still counts
  EXPECT_EQ(s.Stored(), 470);
  // A success nobody asked for.
  ASSERT_TRUE(s.billing().Succeed("p2700"));
  EXPECT_EQ(s.Stored(), 470);
  EXPECT_TRUE(s.w.LogContains("when nothing was requested; nothing credited"));
}

TEST(InAppStore, ARepeatedOrderIsCreditedOnce) {
  Shop s;
  s.store().purchaseProduct(1);
  ASSERT_TRUE(s.billing().Succeed());
  ASSERT_TRUE(s.billing().Succeed("p1280", "headless-order-1"));
  s.store().purchaseProduct(1);
  ASSERT_TRUE(s.billing().Succeed("p1280", "headless-order-1"));
  EXPECT_EQ(s.Stored(), 50 + 1280);
  EXPECT_TRUE(s.w.LogContains("order headless-order-1 was credited already"));
  // Leaving and coming back: the store owns nothing unconsumed, nothing more is paid.
  s.w.Load("Level");
  s.w.Frames(2);
  EXPECT_EQ(s.Stored(), 50 + 1280);
}

TEST(InAppStore, ASuccessAfterItsSceneEndedIsPaidByTheNextShop) {
  Shop s;
  s.store().purchaseProduct(2);
  s.w.Load("Level");
  s.w.Frames(1);
  ASSERT_TRUE(s.billing().Succeed());
  EXPECT_EQ(s.Stored(), 50);
  EXPECT_TRUE(s.w.LogContains("purchase success: dropped"));
  s.w.Load("Menu");
  s.w.Frames(1);
  EXPECT_EQ(s.Stored(), 50 + 2700);
  EXPECT_EQ(GameManager::coin, 50 + 2700);
  s.w.Load("Level");
  s.w.Frames(1);
  EXPECT_EQ(s.Stored(), 50 + 2700) << "consumed once paid";
  EXPECT_TRUE(s.billing().owned().empty());
}

TEST(InAppStore, AnOwnedOrderAlreadyCreditedIsOnlyConsumed) {
  // A kill after the coins were written and before the consume: the store still owns
  // the purchase, and the order is on record.
  Shop s;
  s.w.headless.prefs().SetBool("order:o-9", true);
  s.billing().AddOwned("p420", "o-9");
  s.billing().AddOwned("p1280", "o-10");  // and one never credited
  s.w.Load("Menu");
  s.w.Frames(1);
  EXPECT_EQ(s.Stored(), 50 + 1280);
  EXPECT_TRUE(s.billing().owned().empty());
}

// The desktop's store: the game draws the purchase sheet; the answer comes a frame later.
TEST(InAppStore, TheDesktopSheetBuysOnConfirmAndCancelsSilently) {
  app::OfflineBillingClient billing;
  MenuWorld w(nullptr, nullptr, &billing);
  for (int coins : InAppStore::kPackCoins)
    w.content.settings.products.push_back({"c" + std::to_string(coins), 0, "1 تومان"});
  w.headless.prefs().SetInt("coin", 10);
  w.Load("Menu");
  auto& sheet = w.Component<StoreDialog>();
  w.Tap(w.Find("btn_shop"));
  w.Frames(20);
  w.Tap(w.Find("btn_pack2"));
  EXPECT_EQ(billing.AwaitingConfirmation(), "c2700");
  w.Frames(1);
  ASSERT_TRUE(sheet.panel_store->activeSelf());
  EXPECT_EQ(sheet.txt_coins->text(), "2700");
  EXPECT_FALSE(sheet.txt_price->text().empty());
  w.Tap(w.Find("store_cancel"));
  EXPECT_FALSE(sheet.panel_store->activeSelf());
  w.Frames(2);
  EXPECT_FALSE(w.Component<ShopCoin>().last_alarm) << "a cancel shows nothing";
  EXPECT_EQ(w.headless.prefs().GetInt("coin", -1), 10);

  w.Tap(w.Find("btn_pack0"));
  w.Frames(1);
  w.Tap(w.Find("store_confirm"));
  EXPECT_EQ(w.headless.prefs().GetInt("coin", -1), 10) << "answered on a later frame";
  w.Frames(1);
  EXPECT_EQ(w.headless.prefs().GetInt("coin", -1), 430);
  EXPECT_EQ(GameManager::coin, 430);
  EXPECT_EQ(w.Component<ShopCoin>().last_alarm, kBought);
  // Consumed: the next shop finds nothing owned to pay again.
  w.Load("Level");
  w.Frames(2);
  EXPECT_EQ(w.headless.prefs().GetInt("coin", -1), 430);
}

}  // namespace
}  // namespace velkora::test
