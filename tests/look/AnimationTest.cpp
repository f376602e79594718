// The animators of every scene: each state a component names is there, one-shot states
// are short and smooth, "panelClose" leaves its panel inactive, the alarm shows for about
// two seconds, and nothing plays until its component switches it on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "look/Screens.h"
#include "puzzle/CreatePlassAnswer.h"
#include "puzzle/InstantiateWord.h"
#include "puzzle/WinChalesh.h"
#include "puzzle/WinLevel.h"
#include "rewards/ShopCoin.h"
#include "scenes/UiBuilder.h"

namespace velkora::test {
namespace {

using engine::Animator;
using engine::GameObject;

struct Pose {
  float sx, sy, alpha;
};
Pose PoseOf(const GameObject& o) {
  return {o.transform().local_scale().x, o.transform().local_scale().y, o.alpha()};
}

// A state played to its end (or for three seconds when it loops), one pose per frame.
struct Run {
  std::vector<Pose> poses;  // [0] right after Play
  bool finished = false;
  bool active_after = true;
  // The first pose comes before any frame, so 25 poses are 24 frames, or 0.4 seconds. Needs at
  // least one pose, which Play always records.
  double seconds() const { return static_cast<double>(poses.size() - 1) / 60.0; }
};

Run Play(LookWorld& w, Animator& anim, const std::string& state) {
  GameObject& o = anim.gameObject();
  // An animator starts switched off, and its panel may be inactive, so the object, all its
  // ancestors and the animator are switched on before Play.
  for (GameObject* p = &o; p; p = p->parent()) p->SetActive(true);
  anim.set_enabled(true);
  anim.Play(state);
  Run run;
  run.poses.push_back(PoseOf(o));
  // The limit of 180 frames is three seconds at 60 a second. A looping state runs into it and
  // leaves finished false.
  for (int i = 0; i < 180 && anim.playing(); ++i) {
    w.Frames(1);
    run.poses.push_back(PoseOf(o));
  }
  run.finished = !anim.playing();
  run.active_after = o.activeSelf();
  return run;
}

// No frame moves much more than the state's average pace: nothing snaps.
void ExpectSmooth(const Run& run, const std::string& what) {
  // Each channel is judged by itself, so a jump in alpha can't hide behind a long change of scale.
  for (auto channel : {&Pose::sx, &Pose::sy, &Pose::alpha}) {
    float total = 0, largest = 0;
    for (size_t i = 1; i < run.poses.size(); ++i) {
      const float step = std::abs(run.poses[i].*channel - run.poses[i - 1].*channel);
      // Steps are added without their sign, so a pulse that grows and shrinks back counts its
      // whole way and not a sum near zero.
      total += step;
      largest = std::max(largest, step);
    }
    // A channel that hardly moves has an average near zero, against which mere rounding could look
    // like a jump.
    if (total < 1e-3f) continue;
    const float average = total / static_cast<float>(run.poses.size() - 1);
    // A total of 1 over 10 frames averages 0.1, so no single step may pass about 0.3.
    EXPECT_LE(largest, 3 * average + 1e-4f) << what << " jumps";
  }
}

void ExpectRest(const Pose& p, const std::string& what) {
  EXPECT_NEAR(p.sx, 1, 1e-4) << what;
  EXPECT_NEAR(p.sy, 1, 1e-4) << what;
  EXPECT_NEAR(p.alpha, 1, 1e-4) << what;
}

// Plays one state as a component would and checks what every one-shot state owes.
void ExpectOneShot(LookWorld& w, Animator* anim, const std::string& state,
                   const std::string& where) {
  const std::string what = where + " \"" + state + "\"";
  // A failed ASSERT leaves only this function; the calling test carries on.
  ASSERT_NE(anim, nullptr) << where;
  ASSERT_TRUE(anim->HasState(state)) << what;
  const Run run = Play(w, *anim, state);
  ASSERT_TRUE(run.finished) << what << " never ends";
  // At 60 frames a second the bounds are 9 and 24 frames, and the tiny margin absorbs rounding in
  // the division.
  EXPECT_GE(run.seconds(), 0.15 - 1e-9) << what;
  EXPECT_LE(run.seconds(), 0.4 + 1e-9) << what;
  ExpectSmooth(run, what);
  // Both closing states start from the open pose, but only "panelClose" also makes its object
  // inactive; the settings bar stays active when closed.
  const bool closes = state == "panelClose" || state == "setingBarClose";
  EXPECT_EQ(run.active_after, state != "panelClose") << what;
  // Closing starts from the open pose; opening and pulses end at rest.
  if (closes)
    ExpectRest(run.poses.front(), what + " starts");
  else if (state != "gift_box")
    ExpectRest(run.poses.back(), what + " ends");
}

struct Named {
  std::string field;
  std::vector<std::string> states;
};

const std::vector<Named> kPuzzle = {
    {"AudioManager.seting_bar", {"setingBarOpen", "setingBarClose"}},
    {"GameManager.anim_panel_plass", {"panelOpen", "panelClose"}},
    {"ShopCoin.anim_shop_coin", {"panelOpen", "panelClose"}},
};

TEST(Animations, EveryStateAComponentNamesIsShortSmoothAndEndsRight) {
  struct Case {
    std::string scene;
    std::vector<Named> named;
  };
  const std::vector<Named> menu = {
      {"AudioManager.seting_bar", {"setingBarOpen", "setingBarClose"}},
      {"Manager.anim_about", {"panelOpen", "panelClose"}},
  };
  std::vector<Named> game = kPuzzle, chalesh = kPuzzle;
  game.push_back({"WinLevel.anim_win_level", {"panelOpen"}});
  chalesh.push_back({"WinChalesh.anim_win_level", {"panelOpen"}});
  for (const Case& c : {Case{"Menu", menu}, Case{"Game", game}, Case{"Chalesh", chalesh}}) {
    for (const Named& n : c.named)
      for (const std::string& state : n.states) {
        // Each state gets a world of its own, so a panel left closed by one can't affect the next.
        LookWorld w;
        w.headless.prefs().SetInt("level", 10);
        w.Load(c.scene, 0);
        Fields fields(w.scene());
        // Checked before the lookup below, where operator[] would add an empty entry for a missing
        // name.
        ASSERT_TRUE(fields.animators.count(n.field)) << c.scene << " " << n.field;
        ExpectOneShot(w, fields.animators[n.field], state, c.scene + " " + n.field);
      }
  }
}

TEST(Animations, TheCoinCounterAndTheBonusButtonPulseWhenSomethingLands) {
  for (const char* scene : {"Game", "Chalesh"}) {
    LookWorld w;
    w.headless.prefs().SetInt("level", 10);
    w.Load(scene, 0);
    // Every reward flies to the same coin icon.
    std::vector<const engine::Transform*> targets = {w.Get<CreatePlassAnswer>().target};
    if (std::string(scene) == "Game")
      targets.push_back(w.Get<WinLevel>().target);
    else
      targets.push_back(w.Get<WinChalesh>().target);
    for (const engine::Transform* t : targets) {
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t, targets.front());
    }
    ExpectOneShot(w, targets.front()->gameObject().GetComponent<Animator>(), "answerPlass",
                  std::string(scene) + " coin counter");
    // A bonus copy replays the button's current state, so it must have one to start with.
    Animator* bonus = Fields(w.scene()).objects["GameManager.anim_plass"]->GetComponent<Animator>();
    ASSERT_NE(bonus, nullptr);
    bonus->set_enabled(true);
    // No Play comes before this, so the state it starts must have been set up with the scene.
    bonus->PlayCurrent();
    EXPECT_EQ(bonus->current_state(), "answerPlass");
    ExpectOneShot(w, bonus, "answerPlass", std::string(scene) + " bonus button");
  }
}

TEST(Animations, TheFoundAnswerPlatePopsAndTheGiftBoxClipIsReady) {
  LookWorld w;
  w.Load("Game", 0);
  w.Press("WinLevel.CloseHelp", "0");
  // Drops what played while the scene loaded and the help closed, so the next call returns only
  // what spelling the word set off.
  w.engine.TakeAnimations();
  w.Spell(w.Get<GameManager>().Answer[0]);
  w.Wait(0.5);
  auto played = w.engine.TakeAnimations();
  auto plate = std::find_if(played.begin(), played.end(),
                            [](const auto& p) { return p.second == "img_answer"; });
  ASSERT_NE(plate, played.end());
  GameObject* row = w.Get<InstantiateWord>().gm[0];
  // Relies on the plate being the last child of its row; an object added after it would be tested
  // in its place.
  Animator* anim = row->children().back()->GetComponent<Animator>();
  ExpectOneShot(w, anim, "img_answer", "plate");

  // The gift box of the daily gift comes later; its clip is ready in the builder.
  GameObject& box = w.scene().CreateObject("gift_box_probe");
  ExpectOneShot(w, &scenes::UiBuilder::Animator(box, {scenes::UiBuilder::GiftBox()}), "gift_box",
                "gift box");
  // This is why ExpectOneShot doesn't ask "gift_box" to end at rest.
  EXPECT_GT(box.transform().local_scale().x, 1) << "the picked box stays raised";
}

TEST(Animations, AnInvitingGiftButtonBreathesGentlyAndRestsWhenClaimed) {
  LookWorld w;
  ScreenNamed("game_bonus").reach(w);  // the bonus panel with ten words found
  Animator& anim = *w.Get<CreatePlassAnswer>().btn_gift_plass;
  ASSERT_TRUE(anim.enabled());
  ASSERT_EQ(anim.current_state(), "btn_gift_plass");
  GameObject& button = anim.gameObject();
  // Both start beyond any scale expected here, so the first frame replaces them.
  float low = 10, high = 0;
  for (int i = 0; i < 120; ++i) {
    w.Frames(1);
    low = std::min(low, button.transform().local_scale().x);
    high = std::max(high, button.transform().local_scale().x);
  }
  // Still playing after two seconds, far past the limit for one-shot states, so this one loops.
  EXPECT_TRUE(anim.playing());
  EXPECT_GE(low, 0.999f);
  EXPECT_GT(high, 1.03f);
  EXPECT_LE(high, 1.1f);

  w.Frames(20);  // mid-breath
  w.Press("CreatePlassAnswer.BtnGiftPlass");
  w.Frames(1);
  EXPECT_FALSE(anim.enabled());
  // The press came between two sizes, so a scale of 1 shows that the button was put back and not
  // merely stopped.
  EXPECT_FLOAT_EQ(button.transform().local_scale().x, 1);
}

TEST(Animations, TheAlarmFadesInStaysAboutTwoSecondsAndFadesOut) {
  LookWorld w;
  // Without coins the letter search is refused, and that message is what raises the alarm.
  w.headless.prefs().SetInt("coin", 0);
  w.Load("Game", 5);
  GameObject& alarm = w.Get<ShopCoin>().anim_alarm->gameObject();
  EXPECT_EQ(alarm.alpha(), 0) << "hidden until a message comes";
  w.Press("GameManager.SearchLetter");
  std::vector<float> alpha;
  for (int i = 0; i < 240; ++i) {
    // Sampled before the frame is stepped, so index i is the alpha i frames after the press.
    alpha.push_back(alarm.alpha());
    w.Frames(1);
  }
  auto full = [](float a) { return a > 0.99f; };
  const auto first = std::find_if(alpha.begin(), alpha.end(), full) - alpha.begin();
  // Turns a distance from the end into an index from the start: if sample 140 of 240 is the last
  // full one, the reverse distance is 99, and 240 - 99 - 1 is 140 again.
  const auto last = alpha.rend() - std::find_if(alpha.rbegin(), alpha.rend(), full) - 1;
  const double in = static_cast<double>(first) / 60;
  // Both end frames count: first 20 and last 139 make 120 frames, or 2 seconds. If the alarm never
  // shows fully, first is 240 and the fade-in check fails at 4 seconds.
  const double shown = static_cast<double>(last - first + 1) / 60;
  EXPECT_LE(in, 0.4);
  EXPECT_NEAR(shown, 2.0, 0.3);
  EXPECT_EQ(alpha.back(), 0);
  // The label holds shaped text, so the expected message goes through the same shaper.
  EXPECT_EQ(w.Get<ShopCoin>().txt_alarm->text(),
            w.headless.services().shaper.Shape("سکه های شما کافی نمی باشد"));
}

TEST(Animations, PanelsOpenCloseAndOpenAgainThroughTheirButtons) {
  struct Case {
    std::string scene, op, panel;
  };
  for (const Case& c : {Case{"Menu", "Manager.About", "Manager.panel_about"},
                        Case{"Game", "GameManager.AnswerPlass", "GameManager.panel_plass"},
                        Case{"Game", "ShopCoin.CoinShop", "ShopCoin.panel_shop_coin"},
                        Case{"Chalesh", "GameManager.AnswerPlass", "GameManager.panel_plass"},
                        Case{"Chalesh", "ShopCoin.CoinShop", "ShopCoin.panel_shop_coin"}}) {
    SCOPED_TRACE(c.scene + " " + c.op);
    LookWorld w;
    w.headless.prefs().SetInt("level", 10);
    w.Load(c.scene, 5);
    GameObject& panel = *Fields(w.scene()).objects.at(c.panel);
    // The same button opens and closes the panel. The second round shows that a panel made
    // inactive by closing can come back.
    for (int round = 0; round < 2; ++round) {
      w.Press(c.op);
      // Longer than the 0.4 seconds a one-shot state may last, so the panel has settled.
      w.Wait(0.5);
      EXPECT_TRUE(panel.activeSelf());
      ExpectRest(PoseOf(panel), "open");
      w.Press(c.op);
      w.Wait(0.5);
      EXPECT_FALSE(panel.activeSelf()) << "\"panelClose\" ends by deactivating the panel";
    }
  }
}

TEST(Animations, TheClosedSettingsBarTakesNoTaps) {
  for (const char* scene : {"Menu", "Game"}) {
    LookWorld w;
    w.Load(scene, 5);
    GameObject& toggle = w.Find("btn_audio");
    auto* button = toggle.GetComponent<engine::Button>();
    EXPECT_NE(w.engine.HitTest(LookWorld::Centre(toggle)), button) << scene;
    w.Press("AudioManager.Seting");
    w.Wait(0.5);
    // The centre is worked out afresh, because the button's rectangle differs between the closed
    // and the open bar.
    EXPECT_EQ(w.engine.HitTest(LookWorld::Centre(toggle)), button) << scene;
    w.Press("AudioManager.Seting");
    w.Wait(0.5);
    // Closed means no height at all, which leaves no area to tap.
    EXPECT_EQ(toggle.transform().world_rect().h, 0) << scene;
  }
}

TEST(Animations, NothingPlaysUntilItsComponentSwitchesItOn) {
  for (const auto& [scene, counter] : std::vector<std::pair<std::string, int>>{
           {"Menu", 0}, {"Level", 0}, {"Game", 0}, {"Game", 5}, {"Chalesh", 0}}) {
    LookWorld w;
    w.headless.prefs().SetInt("level", 10);
    w.Load(scene, counter);
    for (engine::Component* c : w.scene().Components()) {
      if (auto* a = dynamic_cast<Animator*>(c)) {
        EXPECT_FALSE(a->enabled()) << scene << ": " << a->gameObject().name();
      }
    }
    // The loop above sees only the moment after loading; these two seconds catch an animation that
    // starts later by itself.
    w.Wait(2);
    EXPECT_TRUE(w.engine.TakeAnimations().empty()) << scene;
  }
}

}  // namespace
}  // namespace velkora::test
