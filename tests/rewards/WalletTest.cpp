// The wallet: spends, immediate changes and credits on landing, and what the store holds
// while a reward label is still flying to the counter.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "puzzle/CreatePlassAnswer.h"
#include "puzzle/PuzzleWorld.h"
#include "puzzle/WinLevel.h"
#include "rewards/Wallet.h"

namespace velkora::test {
namespace {

// A level with its bonus gift ready to claim, and `coins` in the store.
struct GiftReady {
  explicit GiftReady(int coins) {
    w.SetLevel(300, "clue, abcd, efgh");
    w.prefs().SetInt("coin", coins);
    w.prefs().SetInt("item_plass", 0);
    w.Load("Game", 300);
    plass = w.Find<CreatePlassAnswer>();
  }
  void OpenPanel() { w.manager().AnswerPlass(); }
  void ClaimGift() {
    OpenPanel();
    plass->BtnGiftPlass();
  }
  int Stored() { return w.prefs().GetInt("coin", -1); }

  PuzzleWorld w;
  CreatePlassAnswer* plass = nullptr;
};

TEST(Wallet, AHintBoughtWhileTheBonusGiftIsStalledKeepsTheGift) {
  GiftReady g(200);
  g.ClaimGift();
  g.w.Frames(1);
  g.OpenPanel();  // closes it: the label stops where it is
  g.w.Frames(30);
  ASSERT_FALSE(g.w.manager().panel_plass->activeSelf());
  ASSERT_TRUE(g.plass->del);
  g.w.manager().SearchLetter();
  EXPECT_EQ(GameManager::coin, 125);
  EXPECT_EQ(g.Stored(), 135);

  g.OpenPanel();
  g.w.FramesUntil([&] { return !g.plass->del; });
  EXPECT_EQ(GameManager::coin, 135);
  EXPECT_EQ(g.Stored(), 135);
  g.w.Load("Game", 300);
  EXPECT_EQ(GameManager::coin, 135);
}

TEST(Wallet, AWordHintDuringTheFlightSpendsFromWhatTheCounterShows) {
  // 155 shown, 165 stored: the word hint (150) is affordable; at 145 shown it is not,
  // even though the store already holds 155.
  for (const auto& [coins, spent] : std::vector<std::pair<int, bool>>{{155, true}, {145, false}}) {
    GiftReady g(coins);
    g.ClaimGift();
    g.w.Frames(1);
    g.w.manager().SearchWord();
    EXPECT_EQ(GameManager::coin, spent ? coins - 150 : coins) << coins;
    EXPECT_EQ(g.Stored(), spent ? coins + 10 - 150 : coins + 10) << coins;
    g.w.FramesUntil([&] { return !g.plass->del; });
    EXPECT_EQ(GameManager::coin, g.Stored()) << coins;
  }
}

TEST(Wallet, LeavingTheSceneDuringAFlightLosesNothing) {
  GiftReady g(200);
  g.ClaimGift();
  g.w.Frames(1);
  EXPECT_EQ(GameManager::coin, 200);
  EXPECT_EQ(g.Stored(), 210);
  g.w.Load("Game", 300);
  EXPECT_EQ(GameManager::coin, 210);
  EXPECT_EQ(g.w.Find<CreatePlassAnswer>()->txt_gift_item->text(), "");
}

TEST(Wallet, APurchaseDuringAFlightKeepsTheFlyingCoins) {
  GiftReady g(200);
  g.ClaimGift();
  g.w.Frames(1);
  auto& wallet = *g.w.Find<Wallet>();
  EXPECT_EQ(wallet.in_flight(), 10);
  wallet.Change(420);
  EXPECT_EQ(GameManager::coin, 620);
  EXPECT_EQ(g.Stored(), 630);
  g.w.FramesUntil([&] { return !g.plass->del; });
  EXPECT_EQ(GameManager::coin, 630);
  EXPECT_EQ(wallet.in_flight(), 0);
}

TEST(Wallet, TwoFlightsAtOnceEachLandTheirOwnCoins) {
  GiftReady g(200);
  auto& wallet = *g.w.Find<Wallet>();
  auto& milestone = *g.w.Find<WinLevel>();
  g.ClaimGift();
  wallet.Award(milestone, 30);
  EXPECT_EQ(g.Stored(), 240);
  EXPECT_EQ(wallet.in_flight(), 40);
  wallet.Land(*g.plass);
  wallet.Land(*g.plass);  // a second landing of the same label brings nothing
  EXPECT_EQ(GameManager::coin, 210);
  EXPECT_TRUE(wallet.Spend(75));
  EXPECT_EQ(g.Stored(), 165);
  wallet.Land(milestone);
  EXPECT_EQ(GameManager::coin, 165);
  EXPECT_EQ(wallet.in_flight(), 0);
}

}  // namespace
}  // namespace velkora::test
