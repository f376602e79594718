// The sound settings and the coin counter with its shop panel and alarm, as the puzzle
// scenes carry them.

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "menus/AudioManager.h"
#include "platform/TextShaper.h"
#include "puzzle/PuzzleWorld.h"
#include "rewards/ShopCoin.h"

namespace velkora::test {
namespace {

using Sounds = std::vector<std::string>;

// The click is decided before the setting flips, so switching sound off is heard and switching it
// on is silent. TakeSounds empties the record, so each check covers only what was played since the
// previous one.
TEST(SoundSettings, TogglesClickUnderTheOldSettingAndMusicRestartsWhenSwitchedOn) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd");
  w.Load("Game", 300);
  auto& audio = *w.Find<AudioManager>();
  EXPECT_EQ(w.TakeSounds(), (Sounds{"music"}));
  EXPECT_EQ(audio.img_audio->sprite(), "icon_sound_on");
  EXPECT_EQ(audio.img_music->sprite(), "icon_music_on");

  audio.BtnAudio();
  EXPECT_EQ(w.TakeSounds(), (Sounds{"click"}));
  EXPECT_EQ(audio.img_audio->sprite(), "icon_sound_off");
  // The default is the opposite of the expected value, so a setting that was never stored fails
  // the check.
  EXPECT_FALSE(w.prefs().GetBool("audio", true));
  w.Tap(0);  // the tiles read the setting too
  audio.BtnAudio();
  // Covers both the tile tap and the second toggle, which ran while sound was off.
  EXPECT_TRUE(w.TakeSounds().empty());
  EXPECT_TRUE(w.prefs().GetBool("audio", false));

  audio.BtnMusic();
  EXPECT_EQ(w.TakeSounds(), (Sounds{"click"}));
  EXPECT_FALSE(w.prefs().GetBool("music", true));
  audio.BtnMusic();
  // The music button clicks under the sound setting, which is on again here, and the click comes
  // before the music.
  EXPECT_EQ(w.TakeSounds(), (Sounds{"click", "music"}));

  // Stored before the load, because the new scene decides from it whether to start the music and
  // which icon to show.
  w.prefs().SetBool("music", false);
  w.Load("Game", 300);
  EXPECT_TRUE(w.TakeSounds().empty());
  EXPECT_EQ(w.Find<AudioManager>()->img_music->sprite(), "icon_music_off");
}

TEST(SoundSettings, TheSettingsBarOpensAndCloses) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd");
  w.Load("Game", 300);
  auto& audio = *w.Find<AudioManager>();
  // Drops the animations recorded while loading, so only the two toggles are compared.
  w.engine().TakeAnimations();
  audio.Seting();
  audio.Seting();
  using Played = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(w.engine().TakeAnimations(), (Played{{"AudioManager.seting_bar", "setingBarOpen"},
                                                 {"AudioManager.seting_bar", "setingBarClose"}}));
  EXPECT_FALSE(audio.seting);
}

TEST(CoinCounter, StartsAtOneHundredAndFollowsTheBalance) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd");
  w.Load("Game", 300);
  auto& shop = *w.Find<ShopCoin>();
  EXPECT_EQ(shop.txt_coin->text(), "100");
  // The balance is a static that the counter picks up on the next frame, without being told of the
  // change.
  GameManager::coin = 2345;
  w.Frames(1);
  EXPECT_EQ(shop.txt_coin->text(), "2345");
}

TEST(CoinCounter, TheShopOpensThenPlaysItsClosingAnimation) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd");
  w.Load("Game", 300);
  auto& shop = *w.Find<ShopCoin>();
  w.TakeSounds();
  shop.CoinShop();
  EXPECT_TRUE(shop.panel_shop_coin->activeSelf());
  EXPECT_EQ(shop.anim_shop_coin->current_state(), "panelOpen");
  w.Frames(20);
  shop.CoinShop();
  EXPECT_EQ(shop.anim_shop_coin->current_state(), "panelClose");
  EXPECT_EQ(w.TakeSounds(), (Sounds{"click", "click"}));
  // Closing plays out over some frames, so the panel is checked 13 frames later, about 0.22 s at
  // 60 frames a second.
  w.Frames(13);
  EXPECT_FALSE(shop.panel_shop_coin->activeSelf());
}

TEST(CoinCounter, TheAlarmShowsTheShapedMessageAndPlaysAgainForEachOne) {
  PuzzleWorld w;
  w.SetLevel(300, "clue, abcd");
  w.Load("Game", 300);
  auto& shop = *w.Find<ShopCoin>();
  EXPECT_FALSE(shop.last_alarm.has_value());
  w.engine().TakeAnimations();
  shop.ShowAlarm(u"خرید انجام نشد");
  shop.ShowAlarm(u"بعد از پایان فصل اول");
  // last_alarm keeps the message as passed in, while the label holds the shaped text.
  EXPECT_EQ(*shop.last_alarm, u"بعد از پایان فصل اول");
  EXPECT_EQ(shop.txt_alarm->text(), w.engine().services().shaper.Shape("بعد از پایان فصل اول"));
  // Without this, a shaper that returned its input would let the check above pass on unshaped
  // text.
  EXPECT_NE(shop.txt_alarm->text(), "بعد از پایان فصل اول");
  size_t alarms = 0;
  for (auto& [field, state] : w.engine().TakeAnimations())
    alarms += field == "ShopCoin.anim_alarm" && state == "alarm";
  // Both alarms come without a frame between them, and each must start the animation again. A
  // lower bound leaves room for further recorded plays.
  EXPECT_GE(alarms, 2u);
}

}  // namespace
}  // namespace velkora::test
