// The challenge button in the menu and the level map: the first season's lock, the daily
// cooldown and its countdown, the 600 cap and the wait request.

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "menus/MenuWorld.h"
#include "platform/PlainPrefs.h"
#include "rewards/ChaleshTime.h"
#include "rewards/ShopCoin.h"

namespace velkora::test {
namespace {

// Drives the challenge button through real scene loads and taps, with saved progress, the stored
// deadline and the wall clock set by each test. Most cases run in both the menu and the level map,
// since both carry the button and share one deadline. A tap that is allowed stores the deadline
// and loads the challenge scene, and the tests then load a button scene again to see the wait.
const char* const kScenes[] = {"Menu", "Level"};

struct Challenge {
  explicit Challenge(const char* scene, int levels = 10, int solved = 0) : scene(scene) {
    // Progress is saved before the load, so the scene starts with it.
    w.headless.prefs().SetInt("level", levels);
    w.headless.prefs().SetInt("level_chalesh", solved);
    w.Load(scene);
  }
  ChaleshTime& timer() { return w.Component<ChaleshTime>(); }
  bool Open() { return timer().btn->interactable(); }
  std::string Countdown() {
    return timer().txt_hour->text() + ":" + timer().txt_min->text() + ":" +
           timer().txt_sec->text();
  }
  void Tap() { w.Tap(w.Find("btn_chalesh")); }
  std::string Stored() { return w.headless.plain().GetString("lastChaleshOpen", "0"); }

  const char* scene;
  MenuWorld w;
};

TEST(Challenge, BeforeTheFirstSeasonIsDoneATapOnlyExplains) {
  for (const char* scene : kScenes) {
    SCOPED_TRACE(scene);
    Challenge c(scene, 9);
    EXPECT_TRUE(c.Open()) << "tappable, so the player can learn why";
    EXPECT_TRUE(c.timer().gm_lock->activeSelf());
    c.Tap();
    EXPECT_EQ(c.w.scene_name(), scene);
    EXPECT_EQ(c.w.Component<ShopCoin>().last_alarm, u"بعد از پایان فصل اول");
    EXPECT_EQ(c.Stored(), "0") << "no cooldown starts";
    // The secure preferences hold a second copy of the deadline under the same key, and that must
    // be absent too.
    EXPECT_FALSE(c.w.headless.prefs().HasKey("lastChaleshOpen"));
  }
}

TEST(Challenge, TheTenthLevelOpensItAndATapStartsTheDay) {
  for (const char* scene : kScenes) {
    SCOPED_TRACE(scene);
    Challenge c(scene, 10, 7);
    EXPECT_FALSE(c.timer().gm_lock->activeSelf());
    EXPECT_TRUE(c.Open());
    EXPECT_FALSE(c.timer().gm_time->activeSelf());
    c.Tap();
    EXPECT_EQ(c.w.scene_name(), "Chalesh");
    // The count of solved challenges is the index of the next one, so 7 solved opens challenge 7.
    EXPECT_EQ(GameManager::level_counter, 7);
    EXPECT_EQ(c.Stored().front(), '-');

    // Back within the day: shut, counting down, and open at the deadline without a restart.
    c.w.Load(scene);
    EXPECT_FALSE(c.Open());
    EXPECT_TRUE(c.timer().gm_time->activeSelf());
    // Some frames have passed since the tap and fractions are dropped, so a full day already shows
    // one second less.
    EXPECT_EQ(c.Countdown(), "23:59:59");
    // Two frames are left out of the day along with half a second, so after the next frame 0.5 s
    // remains, which is the 30 frames counted below.
    c.w.headless.wall_clock().Advance(86400 - 2 * 1.0 / 60 - 0.5);
    c.w.Frames(1);
    EXPECT_EQ(c.Countdown(), "00:00:00");
    EXPECT_FALSE(c.Open()) << "the last second is still shut";
    int frames = 0;
    // The limit ends the loop if the button never opens.
    while (!c.Open() && frames < 60) {
      c.w.Frames(1);
      ++frames;
    }
    EXPECT_EQ(frames, 30) << "open on the first frame at the deadline";
    EXPECT_FALSE(c.timer().gm_time->activeSelf());
  }
}

TEST(Challenge, SettingTheDeviceClockBackKeepsItShut) {
  Challenge c("Menu");
  c.Tap();
  // The clock goes back once across a scene load and, below, once while the scene is running,
  // since the deadline is reread only in the first case.
  c.w.headless.wall_clock().Shift(-86400);
  c.w.Load("Level");
  EXPECT_FALSE(c.Open());
  c.w.headless.wall_clock().Shift(-86400);
  c.w.Frames(60);
  EXPECT_FALSE(c.Open());
  EXPECT_EQ(c.Countdown().substr(0, 2), "23");
}

TEST(Challenge, SixHundredSolvedShutsItForGood) {
  // The last count that still opens and the first that does not.
  for (int solved : {599, 600}) {
    SCOPED_TRACE(solved);
    Challenge c("Menu", 10, solved);
    c.w.Frames(2);
    EXPECT_EQ(c.Open(), solved < 600);
    // Shut for good, it says why, and there is nothing to count down to.
    EXPECT_EQ(c.w.Find("gm_done").activeSelf(), solved >= 600);
    if (solved >= 600) {
      EXPECT_FALSE(c.w.Find("gm_time").activeSelf());
    }
    c.timer().ChaleshClick();  // even a call that bypasses the button
    c.w.Frames(1);
    EXPECT_EQ(c.w.scene_name(), solved < 600 ? "Chalesh" : "Menu");
  }
}

TEST(Challenge, TheWaitRequestShowsTheOverlayOnceAndIsCleared) {
  for (const char* scene : kScenes) {
    SCOPED_TRACE(scene);
    MenuWorld w;
    // The flag is static, so it outlives scenes, and the load must clear it or the overlay would
    // return on the next one.
    ChaleshTime::wait = true;  // raised where no challenge button ran
    w.Load(scene);
    EXPECT_FALSE(ChaleshTime::wait);
    EXPECT_TRUE(w.Component<ChaleshTime>().panel_wait->activeSelf());
  }
}

TEST(Challenge, BackgroundAndQuitStoreTheDeadline) {
  Challenge c("Menu");
  c.Tap();
  // The tap left for the challenge scene, so a button scene is loaded again to have a timer that
  // holds the deadline.
  c.w.Load("Menu");
  const std::string stored = c.Stored();
  // Overwriting the stored value shows that pausing writes it again from the timer.
  c.w.headless.plain().SetString("lastChaleshOpen", "0");
  c.w.engine.Pause(true);
  EXPECT_EQ(c.Stored(), stored);
  // Returning to the foreground reads the stored value back, so the next overwrite comes after it.
  c.w.engine.Pause(false);
  c.w.headless.plain().SetString("lastChaleshOpen", "0");
  c.w.engine.Quit();
  EXPECT_EQ(c.Stored(), stored);
}

}  // namespace
}  // namespace velkora::test
