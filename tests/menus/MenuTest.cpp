/*
 * Drives the main menu in a headless MenuWorld and checks what its controls cause: scene changes,
 * quitting, panel animations, links, store intents and the stored sound setting. Prefs and content
 * settings are filled in before Load, so that the scene is built with them. The Take calls hand
 * over what was recorded and empty the record, so some tests drain it just before the step they
 * watch. A requested scene loads only after the frame, so its name is checked once a frame has
 * run.
 */
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "engine/Animator.h"
#include "engine/Label.h"
#include "menus/Manager.h"
#include "backends/desktop/DesktopAndroidBridge.h"

namespace velkora {
namespace {

using test::MenuWorld;

std::string LevelLabel(MenuWorld& w) {
  return w.Component<Manager>().txt_level->text();
}

// A progress of -1 means that none is stored, as for a new player. The label is one-based and the
// counter zero-based: with 37 solved the menu shows 38 and Play sets 37.
struct PlayCase {
  int progress;
  const char* label;
  int counter;
};

void PrintTo(const PlayCase& c, std::ostream* os) {
  *os << "progress " << c.progress;
}

class MenuPlay : public ::testing::TestWithParam<PlayCase> {};

// The label shows the next level's number; Play opens it, or the last level once all are
// solved, when a message that points to the challenges stands in place of the number.
TEST_P(MenuPlay, ShowsAndOpensTheNextLevel) {
  const PlayCase c = GetParam();
  MenuWorld w;
  if (c.progress >= 0) w.headless.prefs().SetInt("level", c.progress);
  w.Load("Menu");
  const bool finished = c.progress >= 1700;
  EXPECT_EQ(w.Find("gm_next").activeSelf(), !finished);
  EXPECT_EQ(w.Find("gm_finished").activeSelf(), finished);
  // Once all levels are solved the message replaces the number, so the label is compared only
  // before that.
  if (!finished) {
    EXPECT_EQ(LevelLabel(w), c.label);
  }

  w.Tap(w.Find("btn_play"));
  EXPECT_EQ(GameManager::level_counter, c.counter);
  EXPECT_EQ(w.scene_name(), "Game");
}

// At 1700 Play falls back to the last level, counter 1699, the same as at 1699.
INSTANTIATE_TEST_SUITE_P(Progress, MenuPlay,
                         ::testing::Values(PlayCase{-1, "1", 0}, PlayCase{37, "38", 37},
                                           PlayCase{1699, "1700", 1699},
                                           PlayCase{1700, "1701", 1699}));

TEST(Menu, PlayShowsTheWaitOverlayBeforeTheSceneChanges) {
  MenuWorld w;
  w.Load("Menu");
  Manager& m = w.Component<Manager>();
  EXPECT_FALSE(m.panel_wait->activeSelf());
  // Called directly because a tap would also run a frame, and the overlay would be gone with the
  // scene before it could be checked.
  m.PlayGame();
  EXPECT_TRUE(m.panel_wait->activeSelf());
  EXPECT_EQ(w.scene_name(), "Menu");  // loads after the frame
  w.Frames(1);
  EXPECT_EQ(w.scene_name(), "Game");
}

TEST(Menu, MapButtonOpensTheLevelMapWithAClick) {
  MenuWorld w;
  w.Load("Menu");
  w.engine.TakeSounds();
  w.Tap(w.Find("btn_map"));
  EXPECT_EQ(w.scene_name(), "Level");
  auto sounds = w.engine.TakeSounds();
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front(), "click");
}

TEST(Menu, StartKeepsTheScreenOnAndLeavesFullScreen) {
  MenuWorld w;
  // Starts from the opposite state, so the check below can pass only if the menu changed it.
  w.headless.app().full_screen = true;
  w.Load("Menu");
  EXPECT_TRUE(w.headless.app().screen_on);
  EXPECT_FALSE(w.headless.app().full_screen);
}

TEST(Menu, BackQuitsTheApp) {
  MenuWorld w;
  w.Load("Menu");
  // Some idle frames first, to show that the quit comes from the back key and not from the menu's
  // start.
  w.Frames(3);
  EXPECT_FALSE(w.headless.app().quit_requested);
  w.Back();
  EXPECT_TRUE(w.headless.app().quit_requested);
  EXPECT_EQ(w.scene_name(), "Menu");
}

TEST(Menu, ExitQuitsWithoutAClick) {
  MenuWorld w;
  w.Load("Menu");
  w.engine.TakeSounds();
  w.Tap(w.Find("btn_exit"));
  EXPECT_TRUE(w.headless.app().quit_requested);
  // The map button clicks, but the exit button must stay silent.
  EXPECT_TRUE(w.engine.TakeSounds().empty());
}

TEST(Menu, AboutTwiceOpensThenClosesThePanel) {
  MenuWorld w;
  w.Load("Menu");
  Manager& m = w.Component<Manager>();
  // Drops animations recorded while loading, leaving only those of the panel.
  w.engine.TakeAnimations();

  w.Tap(w.Find("btn_about"));
  EXPECT_TRUE(m.panel_about->activeSelf());
  EXPECT_EQ(m.anim_about->current_state(), "panelOpen");
  // Gives the opening animation time to run before the close button is tapped.
  w.Frames(30);

  // The panel's veil covers the menu, so the second press comes from its close button.
  w.Tap(w.Find("about_close"));
  EXPECT_EQ(m.anim_about->current_state(), "panelClose");
  EXPECT_TRUE(m.panel_about->activeSelf()) << "the closing state hides it at its end";
  auto played = w.engine.TakeAnimations();
  ASSERT_FALSE(played.empty());
  // Each record pairs the animator's owner and field with the state it entered.
  EXPECT_EQ(played.back(),
            (std::pair<std::string, std::string>{"Manager.anim_about", "panelClose"}));
  w.Frames(30);
  EXPECT_FALSE(m.panel_about->activeSelf());
}

TEST(Menu, AboutPanelBlocksTheButtonsBehindIt) {
  MenuWorld w;
  w.Load("Menu");
  w.Component<Manager>().About();
  w.Frames(30);
  w.Tap(w.Find("btn_play"));
  // A scene request takes effect after the frame, so one more frame would reveal a tap that got
  // through to Play.
  w.Frames(1);
  EXPECT_EQ(w.scene_name(), "Menu");
}

TEST(Menu, StoreLinksAreBazaarIntents) {
  MenuWorld w;
  w.content.settings.package_name = "ir.example.words";
  w.content.settings.bazaar_details = "bazaar://details?id=";
  w.Load("Menu");
  Manager& m = w.Component<Manager>();
  m.UpdateBazar();
  m.LikeBazar();
  auto intents = w.headless.android().TakeIntents();
  // Stops the test before the indexing below if either call sent nothing.
  ASSERT_EQ(intents.size(), 2u);
  EXPECT_EQ(intents[0].action, "");
  // The link is the configured prefix followed directly by the package name.
  EXPECT_EQ(intents[0].data, "bazaar://details?id=ir.example.words");
  EXPECT_EQ(intents[0].package, "com.farsitel.bazaar");
  EXPECT_EQ(intents[1].action, "android.intent.action.EDIT");
  EXPECT_EQ(intents[1].data, intents[0].data);
  EXPECT_EQ(intents[1].package, "com.farsitel.bazaar");
}

TEST(Menu, ChannelButtonOpensTheTelegramLink) {
  MenuWorld w;
  w.content.settings.telegram = "https://t.me/example_channel";
  w.Load("Menu");
  w.Tap(w.Find("btn_telegram"));
  EXPECT_EQ(w.headless.android().TakeOpened(),
            std::vector<std::string>{"https://t.me/example_channel"});
}

// On the desktop the store intents end as the store's web page of the game.
TEST(Menu, DesktopBridgeOpensTheStorePageInTheBrowser) {
  std::vector<std::vector<std::string>> started;
  platform::RecordingLog log;
  platform::DesktopAndroidBridge::Settings bridge_settings;
  bridge_settings.store_page = "https://cafebazaar.ir/app/{id}";
  // Stands in for starting a process: it records the command line and reports success, so no
  // browser opens. The lambda refers to the vector above, which therefore has to outlive the
  // bridge.
  bridge_settings.spawn = [&started](const std::vector<std::string>& argv, const std::string*) {
    started.push_back(argv);
    return true;
  };
  platform::DesktopAndroidBridge bridge(log, bridge_settings);
  MenuWorld w(nullptr, &bridge);
  w.Load("Menu");
  w.Tap(w.Find("btn_like"));
  ASSERT_EQ(started.size(), 1u);
  // The address is the last argument of the command, with {id} replaced by the package name.
  EXPECT_EQ(started[0].back(), "https://cafebazaar.ir/app/" + w.content.settings.package_name);
}

TEST(Menu, SettingsBarTogglesTheSound) {
  MenuWorld w;
  w.Load("Menu");
  w.Tap(w.Find("btn_settings"));
  // Lets the settings bar open before its sound button is tapped.
  w.Frames(20);
  w.Tap(w.Find("btn_audio"));
  // The fallback is true, so a false result can come only from a stored setting.
  EXPECT_FALSE(w.headless.prefs().GetBool("audio", true));
}

}  // namespace
}  // namespace velkora
