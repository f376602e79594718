// The coin counter, the shop and the alarm as parts: a scene made of them alone (as the
// menu and the level map will be) shows the stored balance, opens and closes the shop and
// shows an alarm above everything.

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "platform/SecurePrefs.h"
#include "puzzle/GameManager.h"
#include "rewards/ShopCoin.h"
#include "rewards/Wallet.h"
#include "scenes/UiBuilder.h"
#include "scenes/parts/AlarmPart.h"
#include "scenes/parts/ShopPanelPart.h"
#include "scenes/parts/TopBarPart.h"
#include "support/TestServices.h"

namespace velkora::test {
namespace {

TEST(ShopParts, WorkInASceneWithoutThePuzzle) {
  TestServices t;
  t.headless.prefs().SetInt("coin", 250);
  scenes::TopBarPart top;
  t.engine.RegisterScene("Bare", [&top](engine::Scene& s) {
    scenes::UiBuilder ui(s);
    AudioManager& audio = ui.Sound();
    top = scenes::TopBarPart::Build(ui, {.audio = &audio});
    ui.Object("cover", nullptr);  // something the alarm must lie over
    scenes::ShopPanelPart::Build(ui, top, audio, {});
    scenes::AlarmPart::Build(ui, *top.shop);
  });
  ASSERT_TRUE(t.engine.LoadSceneNow("Bare"));
  t.Frames(2);
  engine::Scene& scene = *t.engine.scene();
  EXPECT_EQ(scene.Find("btn_home"), nullptr) << "no home button unless asked for";
  EXPECT_EQ(top.level_caption, nullptr);
  EXPECT_EQ(top.shop->txt_coin->text(), "250");
  EXPECT_EQ(top.wallet->balance(), 250);
  EXPECT_EQ(top.coin_target, &scene.Find("coin_icon")->transform());

  top.shop->CoinShop();
  EXPECT_TRUE(top.shop->panel_shop_coin->activeSelf());
  t.Frames(30);
  top.shop->CoinShop();
  t.Frames(30);
  EXPECT_FALSE(top.shop->panel_shop_coin->activeSelf());

  top.shop->ShowAlarm(u"سکه کافی نیست");
  EXPECT_FALSE(top.shop->txt_alarm->text().empty());
  EXPECT_TRUE(top.shop->anim_alarm->enabled());
  // Made last, the alarm is the scene's last root and drawn above the rest.
  EXPECT_EQ(scene.Roots().back(), scene.Find("alarm"));
}

}  // namespace
}  // namespace velkora::test
