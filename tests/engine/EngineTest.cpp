// The rules components rely on: lifecycle order, deferred destroy and load, timed
// sequences, tap routing, animator end actions, physics, transforms.

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/CircleCollider.h"
#include "engine/Engine.h"
#include "engine/HorizontalLayout.h"
#include "engine/Image.h"
#include "engine/RigidBody.h"
#include "engine/ScrollView.h"
#include "engine/Services.h"
#include "platform/AdClient.h"
#include "engine/Scrollbar.h"
#include "support/TestServices.h"

namespace velkora::engine {
namespace {

// Shared by all probes, so calls on different objects end up in one list whose order can be
// compared. SetUp empties it before each test.
std::vector<std::string> g_events;

// Records its lifecycle calls under a tag. Only the first Update is recorded, so running more
// frames does not lengthen the expected list.
class Probe : public Component {
 public:
  explicit Probe(std::string tag) : tag_(std::move(tag)) {}
  std::string_view TypeName() const override { return "Probe"; }
  void Awake() override { g_events.push_back("awake " + tag_); }
  void Start() override { g_events.push_back("start " + tag_); }
  void Update() override {
    if (!updated_) g_events.push_back("update " + tag_);
    updated_ = true;
  }

 private:
  std::string tag_;
  bool updated_ = false;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
  Engine& engine() { return services_.engine; }
  void Frames(int n) { services_.Frames(n); }
  // Loads at once instead of at the end of a frame, so Awake has run on return but Start has not.
  // A failed assertion here leaves only this helper; the calling test goes on.
  void Load(const std::string& name, SceneBuilder b) {
    engine().RegisterScene(name, std::move(b));
    ASSERT_TRUE(engine().LoadSceneNow(name));
  }
  test::TestServices services_;
};

TEST_F(EngineTest, EveryObjectIsCreatedBeforeAnyStartsAndStartsBeforeItsFirstFrame) {
  Load("S", [](Scene& s) {
    s.CreateObject("a").AddComponent<Probe>("a");
    s.CreateObject("b").AddComponent<Probe>("b");
    GameObject& hidden = s.CreateObject("c");
    hidden.AddComponent<Probe>("c");
    // The probe was added while the object was still active, yet it logs no awake: Awake waits
    // until the builder has finished and then passes over inactive objects.
    hidden.SetActive(false);
  });
  EXPECT_EQ(g_events, (std::vector<std::string>{"awake a", "awake b"}));
  Frames(1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"awake a", "awake b", "start a", "start b",
                                                "update a", "update b"}));
  g_events.clear();
  // Activation runs the postponed Awake inside this call, while Start still waits for the next
  // frame.
  engine().scene()->Find("c")->SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"awake c"}));
  Frames(1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"awake c", "start c", "update c"}));
}

TEST_F(EngineTest, InstantiatedTemplateAwakesAtOnceAndStartsBeforeItsNextFrame) {
  Load("S", [](Scene& s) { s.CreateObject("root"); });
  Frames(1);
  Template tmpl = [](Scene& s, GameObject* parent) -> GameObject& {
    GameObject& o = s.CreateObject("t", parent);
    o.transform().set_local_position({5, 6});
    o.AddComponent<Probe>("t");
    return o;
  };
  // Awake has already run when Instantiate returns, and the position set by the template is kept
  // under the parent.
  GameObject& made = engine().scene()->Instantiate(tmpl, engine().scene()->Find("root"));
  EXPECT_EQ(g_events, (std::vector<std::string>{"awake t"}));
  EXPECT_EQ(made.transform().local_position(), (Vec2{5, 6}));
  Frames(1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"awake t", "start t", "update t"}));
}

TEST_F(EngineTest, DestroyAndLoadSceneTakeEffectAfterTheFrame) {
  // Stays -1 if Update never runs, so that case cannot pass for either answer of the lookup.
  int seen_during_frame = -1;
  class Killer : public Component {
   public:
    std::string_view TypeName() const override { return "Killer"; }
    std::function<void()> on_update;
    void Update() override { on_update(); }
  };
  Load("A", [&](Scene& s) {
    GameObject& victim = s.CreateObject("victim");
    auto& k = s.CreateObject("k").AddComponent<Killer>();
    // Runs once only: the load requested in it replaces the scene at the end of the frame. A
    // second run would use the victim after it was destroyed.
    k.on_update = [&s, &victim, &seen_during_frame, this] {
      s.Destroy(&victim);
      seen_during_frame = s.Find("victim") != nullptr;
      engine().LoadScene("B");
    };
  });
  engine().RegisterScene("B", [](Scene& s) { s.CreateObject("b"); });
  Frames(1);
  // The victim could still be found after Destroy, so the rest of a frame may go on using an
  // object marked for removal.
  EXPECT_EQ(seen_during_frame, 1);
  ASSERT_NE(engine().scene(), nullptr);
  EXPECT_EQ(engine().scene()->name(), "B");
  EXPECT_EQ(engine().scene()->Find("victim"), nullptr);

  engine().LoadScene("Nowhere");  // unknown: logged, the scene stays
  Frames(1);
  EXPECT_EQ(engine().scene()->name(), "B");
  EXPECT_TRUE(services_.LogContains("Nowhere"));
}

// Notes the frame on which a timed wait ends, then waits once more for the end of that frame. A
// resumed_on of 0 means it is still waiting.
class Waiter : public Component {
 public:
  std::string_view TypeName() const override { return "Waiter"; }
  void Start() override { StartCoroutine(Wait()); }
  Task Wait() {
    co_await Seconds(0.5);
    resumed_on = engine().frame();
    co_await EndOfFrame();
    after_draw = true;
  }
  unsigned long long resumed_on = 0;
  bool after_draw = false;
};

TEST_F(EngineTest, HalfSecondWaitResumesOnFrameThirty) {
  Waiter* w = nullptr;
  Load("S", [&](Scene& s) { w = &s.CreateObject("w").AddComponent<Waiter>(); });
  Frames(1);  // the sequence starts on this frame
  unsigned long long started = engine().frame();
  // Half a second is 30 frames of 1/60 s, counted from the frame that ran Start. After 29 the wait
  // must still be pending.
  Frames(29);
  EXPECT_EQ(w->resumed_on, 0u);
  Frames(1);
  EXPECT_EQ(w->resumed_on, started + 30);
  // The second wait ends within the same frame as the first, after drawing, so no further frame is
  // needed.
  EXPECT_TRUE(w->after_draw);
}

TEST_F(EngineTest, SequenceDiesWithItsOwner) {
  // Static because a local class cannot use the automatic variables of the function around it; it
  // is reset for repeated runs in one process.
  static int resumed = 0;
  resumed = 0;
  class Later : public Component {
   public:
    std::string_view TypeName() const override { return "Later"; }
    void Start() override { StartCoroutine(Run()); }
    Task Run() {
      co_await Seconds(0.1);
      ++resumed;
    }
  };
  Load("S", [](Scene& s) { s.CreateObject("l").AddComponent<Later>(); });
  Frames(1);
  engine().scene()->Destroy(engine().scene()->Find("l"));
  // The wait would end after 6 frames, so 20 leave ample time for a sequence that wrongly outlived
  // its component.
  Frames(20);
  EXPECT_EQ(resumed, 0);
}

// Two requests are left open by Start. The first is answered while the component lives and reaches
// its callback; the second fails after the component is gone, and the guard must swallow it and
// leave a log line.
TEST_F(EngineTest, ACallbackAfterItsComponentIsGoneIsDroppedAndLogged) {
  static std::vector<std::string> answered;
  answered.clear();
  class Asker : public Component {
   public:
    std::string_view TypeName() const override { return "Asker"; }
    void Start() override {
      for (int i = 0; i < 2; ++i)
        services().ads.RequestAd(
            "zone", Guarded("RequestAd", [](const std::string& z) { answered.push_back(z); }),
            Guarded("RequestAd", [](const platform::AdError&) { answered.push_back("error"); }));
    }
  };
  Load("S", [](Scene& s) { s.CreateObject("a").AddComponent<Asker>(); });
  Frames(1);
  auto& ads = services_.headless.ads();
  ASSERT_TRUE(ads.RespondOldest());
  EXPECT_EQ(answered, std::vector<std::string>{"zone"});
  engine().scene()->Destroy(engine().scene()->Find("a"));
  // Destroy takes effect only at the end of a frame, so without this one the component would still
  // be there to receive the late error.
  Frames(1);
  ASSERT_TRUE(ads.ErrorOldest("late"));
  EXPECT_EQ(answered, std::vector<std::string>{"zone"});
  EXPECT_TRUE(services_.LogContains("RequestAd: dropped, the component that asked is gone"));
}

TEST_F(EngineTest, TapGoesToTopmostActiveInteractableButton) {
  std::vector<std::string> clicks;
  Button *bottom = nullptr, *middle = nullptr, *top = nullptr;
  Load("S", [&](Scene& s) {
    // The three buttons have the same size and place, so only their creation order decides which
    // is on top: the last one made.
    auto make = [&](const char* name) -> Button* {
      GameObject& o = s.CreateObject(name);
      o.transform().set_size({200, 200});
      o.AddComponent<Image>();
      auto* b = &o.AddComponent<Button>();
      b->set_on_click([&clicks, name] { clicks.push_back(name); });
      return b;
    };
    bottom = make("bottom");
    middle = make("middle");
    top = make("top");
  });
  Frames(1);
  auto tap = [&](Vec2 p) {
    // Down and up are queued at the same point and handled in one frame, which makes a click.
    engine().QueueInput({InputEvent::Type::PointerDown, p, 0});
    engine().QueueInput({InputEvent::Type::PointerUp, p, 0});
    Frames(1);
  };
  tap({0, 0});
  // Each change takes the current winner out of the running in a different way, first by hiding
  // its object and then by disabling the button, and the next tap must fall through to the one
  // below.
  top->gameObject().SetActive(false);
  tap({0, 0});
  middle->set_interactable(false);
  tap({0, 0});
  tap({500, 500});  // nothing there
  EXPECT_EQ(clicks, (std::vector<std::string>{"top", "middle", "bottom"}));
  (void)bottom;
}

TEST_F(EngineTest, BlockingPanelStopsTapsToButtonsBelow) {
  int clicks = 0;
  Load("S", [&](Scene& s) {
    GameObject& b = s.CreateObject("b");
    b.transform().set_size({100, 100});
    b.AddComponent<Button>().set_on_click([&] { ++clicks; });
    GameObject& panel = s.CreateObject("panel");
    panel.transform().set_size({720, 1280});
    // The panel is created later and so lies above the button. It has no button of its own, so the
    // hit test must stop at it and return null instead of looking further down.
    panel.AddComponent<Image>().set_blocks_taps(true);
  });
  Frames(1);
  EXPECT_EQ(engine().HitTest({0, 0}), nullptr);
}

TEST_F(EngineTest, PanelCloseEndsByDeactivatingThePanel) {
  Animator* anim = nullptr;
  Load("S", [&](Scene& s) {
    GameObject& panel = s.CreateObject("panel");
    anim = &panel.AddComponent<Animator>();
    // As the first state added, this is the default and starts by itself on the first frame.
    anim->AddState({"panelOpen", 0.25f, false, {{TweenProperty::Scale, 0, 0.25f, {0, 0}, {1, 1}}}});
    anim->AddState({"panelClose",
                    0.2f,
                    false,
                    {{TweenProperty::Scale, 0, 0.2f, {1, 1}, {0, 0}}},
                    EndAction::Deactivate});
  });
  Frames(1);
  anim->Play("panelClose");
  // The close lasts 0.2 s, or 12 frames, so after 11 the panel must still be active.
  Frames(11);
  EXPECT_TRUE(anim->gameObject().activeSelf());
  Frames(1);  // 12 frames = 0.2 s
  EXPECT_FALSE(anim->gameObject().activeSelf());
  // The last tween value is applied before the object is deactivated, so the panel does not keep a
  // scale just short of zero.
  EXPECT_FLOAT_EQ(anim->transform().local_scale().x, 0.0f);
  auto played = engine().TakeAnimations();
  // The default open state is recorded ahead of the close, hence at least two entries.
  ASSERT_GE(played.size(), 2u);
  EXPECT_EQ(played.back().second, "panelClose");
}

TEST_F(EngineTest, EnablingThenPlayingPlaysOnlyTheNamedState) {
  Animator* anim = nullptr;
  Load("S", [&](Scene& s) {
    GameObject& o = s.CreateObject("o");
    anim = &o.AddComponent<Animator>();
    anim->AddState({"idle", 0.3f, true, {}});
    anim->AddState({"bump", 0.3f, false, {}});
    // Disabled while the scene is built, so the first frame does not start the default state.
    anim->set_enabled(false);
  });
  Frames(1);
  // Empties the record, so that the count below covers only what follows.
  engine().TakeAnimations();
  anim->set_enabled(true);
  // Play comes before the next frame, where the default state would otherwise begin, so idle must
  // not appear in the record even briefly.
  anim->Play("bump");
  Frames(1);
  auto played = engine().TakeAnimations();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].second, "bump");

  anim->set_enabled(false);
  GameObject& other = engine().scene()->CreateObject("other");
  auto& idle = other.AddComponent<Animator>();
  idle.AddState({"idle", 0.3f, true, {}});
  Frames(1);  // an enabled animator left alone starts its default state
  EXPECT_EQ(idle.current_state(), "idle");
}

TEST_F(EngineTest, WheelAndDragScrollTheContentAndTheScrollbarFollows) {
  ScrollView* view = nullptr;
  Scrollbar* bar = nullptr;
  Load("S", [&](Scene& s) {
    GameObject& viewport = s.CreateObject("viewport");
    viewport.transform().set_size({400, 400});
    view = &viewport.AddComponent<ScrollView>();
    GameObject& content = s.CreateObject("content", &viewport);
    content.transform().set_size({400, 1400});
    // With the pivot on the top edge, the content's local y is the height of its top. The
    // viewport's top is 200 above its centre, so scrolling starts at y 200.
    content.transform().set_pivot({0.5f, 1.0f});
    bar = &s.CreateObject("bar").AddComponent<Scrollbar>();
    view->content = &content;
    view->scrollbar = bar;
  });
  Frames(1);
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
  EXPECT_FLOAT_EQ(view->content->transform().local_position().y, 200.0f);  // top edges meet
  // The bar runs from 1 at the top to 0 at the bottom, and the range is 1400 - 400 = 1000. A wheel
  // step of 250 takes 0.25 off the bar and raises the content from 200 to 450.
  engine().QueueInput({InputEvent::Type::Wheel, {0, 0}, 250});
  Frames(1);
  EXPECT_FLOAT_EQ(bar->value(), 0.75f);  // 250 of the 1000 units of range
  EXPECT_FLOAT_EQ(view->content->transform().local_position().y, 450.0f);
  // A drag upward by 100 shows more of what is below; it is no tap.
  engine().QueueInput({InputEvent::Type::PointerDown, {0, 0}, 0});
  // The moves add up to 100 units, a tenth of the range, which takes the bar from 0.75 to 0.65.
  engine().QueueInput({InputEvent::Type::PointerMove, {0, 50}, 0});
  engine().QueueInput({InputEvent::Type::PointerMove, {0, 100}, 0});
  engine().QueueInput({InputEvent::Type::PointerUp, {0, 100}, 0});
  Frames(1);
  EXPECT_NEAR(bar->value(), 0.65f, 1e-5);
  // Only 650 units remain, so a step of 5000 must stop at the end of the range.
  engine().QueueInput({InputEvent::Type::Wheel, {0, 0}, 5000});
  Frames(1);
  EXPECT_FLOAT_EQ(bar->value(), 0.0f);  // clamped at the bottom
}

TEST_F(EngineTest, HorizontalLayoutPlacesActiveChildrenLeftToRightCentred) {
  Load("S", [](Scene& s) {
    GameObject& row = s.CreateObject("row");
    row.transform().set_size({200, 40});
    row.AddComponent<HorizontalLayout>().spacing = 2;
    for (const char* n : {"a", "b", "gone", "c"}) {
      GameObject& cell = s.CreateObject(n, &row);
      cell.transform().set_size({40, 40});
    }
    // An inactive child takes up neither width nor spacing. Three cells of 40 and two gaps of 2
    // make 124, so the row starts at -62 and the centres fall at -42, 0 and 42.
    s.Find("gone")->SetActive(false);
  });
  engine().BuildDrawList();  // layouts run before drawing
  Scene& s = *engine().scene();
  EXPECT_FLOAT_EQ(s.Find("a")->transform().local_position().x, -42.0f);
  EXPECT_FLOAT_EQ(s.Find("b")->transform().local_position().x, 0.0f);
  EXPECT_FLOAT_EQ(s.Find("c")->transform().local_position().x, 42.0f);
}

// Has a collider but no RigidBody, so gravity does not move it and bodies can rest against it.
GameObject& Wall(Scene& s, Vec2 pos, Vec2 size) {
  GameObject& w = s.CreateObject("wall");
  w.transform().set_local_position(pos);
  w.AddComponent<BoxCollider>().size = size;
  return w;
}

TEST_F(EngineTest, BodiesFallAndSettleInAContainer) {
  std::vector<GameObject*> balls;
  Load("S", [&](Scene& s) {
    Wall(s, {0, -400}, {600, 40});
    Wall(s, {-300, -100}, {40, 600});
    Wall(s, {300, -100}, {40, 600});
    for (int i = 0; i < 6; ++i) {
      GameObject& b = s.CreateObject("ball");
      // Neighbours are 80 apart across and 30 apart in height, about 85 between centres. That is
      // more than two radii, so no balls overlap at the start and get pushed apart.
      b.transform().set_local_position({-200.0f + 80 * i, 200.0f + 30 * i});
      b.AddComponent<RigidBody>();
      b.AddComponent<CircleCollider>().radius = 40;
      balls.push_back(&b);
    }
  });
  // Ten seconds of game time, enough to fall, collide and come to rest.
  Frames(600);
  for (GameObject* b : balls) {
    Vec2 p = b->transform().world_position();
    EXPECT_GT(p.y, -400.0f);  // above the floor
    EXPECT_LT(p.y, -200.0f);  // and down in the container
    EXPECT_GT(p.x, -300.0f);
    EXPECT_LT(p.x, 300.0f);
    EXPECT_LT(b->GetComponent<RigidBody>()->velocity().Length(), 0.05f);
  }
}

// A window loop sleeps when a frame draws nothing new; what it may skip comes from here.
TEST_F(EngineTest, ActivityTellsWhenTheLoopMaySleepAndUntilWhen) {
  Waiter* w = nullptr;
  Animator* anim = nullptr;
  Load("S", [&](Scene& s) {
    w = &s.CreateObject("w").AddComponent<Waiter>();
    anim = &s.CreateObject("a").AddComponent<Animator>();
    anim->AddState({"bump", 0.2f, false, {{TweenProperty::Scale, 0, 0.2f, {1, 1}, {2, 2}}}});
    // With no default state the animator stays idle until Play; otherwise it would keep the engine
    // steady by itself and hide what the wait reports.
    anim->set_default_state("");
  });
  EXPECT_TRUE(engine().activity().steady);  // components wait to start
  Frames(1);
  Ticks started = engine().time();
  Engine::Activity a = engine().activity();
  EXPECT_FALSE(a.steady);
  // Only the timed wait is pending, so the loop may sleep exactly until it ends, half a second
  // after the frame that started it.
  EXPECT_EQ(a.wake, started + SecondsToTicks(0.5));

  anim->Play("bump");
  EXPECT_TRUE(engine().activity().steady);
  // 12 frames are the 0.2 s of the animation; once it is over, nothing changes on screen.
  Frames(12);
  EXPECT_FALSE(engine().activity().steady);

  // With the 12 frames above this makes 30 since the wait began, so it ends on the last of them.
  Frames(18);  // the wait resumes, then waits for the end of its frame
  EXPECT_TRUE(w->after_draw);
  // With the sequence finished and no animation playing, there is no time left to wake for.
  EXPECT_EQ(engine().activity().wake, Scene::kNoWake);
}

TEST_F(EngineTest, AfterASleepATweenStartedByTheWakingFrameStartsFromItsBeginning) {
  Animator* anim = nullptr;
  Load("S", [&](Scene& s) {
    anim = &s.CreateObject("a").AddComponent<Animator>();
    // Linear easing makes the scale grow evenly, 30 in 0.5 s or 60 per second, so the values below
    // follow directly from the time counted.
    anim->AddState({"grow", 0.5f, false, {{TweenProperty::Scale, 0, 0.5f, {0, 0}, {30, 30}, Ease::Linear}}});
    anim->set_default_state("");
  });
  Frames(1);
  // A sleep of a tenth of a second, then the waking frame starts the tween.
  engine().ResumeAfterIdle();
  anim->Play("grow");
  // The frame is given 0.1 s, but after ResumeAfterIdle the tween counts only 1/60 s of it: 60 x
  // 1/60 = 1. Counting the whole sleep would make it jump to 6.
  engine().Frame(SecondsToTicks(0.1), nullptr);
  EXPECT_NEAR(anim->transform().local_scale().x, 1.0f, 1e-3);  // one frame of 30 in 0.5 s
  engine().Frame(SecondsToTicks(0.1), nullptr);                // awake now: real time
  // The full 0.1 s now counts and adds 6 to the 1 already reached.
  EXPECT_NEAR(anim->transform().local_scale().x, 7.0f, 1e-3);
}

TEST_F(EngineTest, SettledBodiesLetTheLoopSleep) {
  Load("S", [&](Scene& s) {
    Wall(s, {0, -400}, {600, 40});
    GameObject& b = s.CreateObject("ball");
    b.transform().set_local_position({0, 0});
    b.AddComponent<RigidBody>();
    b.AddComponent<CircleCollider>().radius = 40;
  });
  Frames(2);
  EXPECT_TRUE(engine().activity().steady);  // falling
  // Rest takes more than the end of the fall: the physics engine puts a body to sleep only after
  // it has been nearly still for a while.
  Frames(600);
  EXPECT_FALSE(engine().activity().steady);  // at rest, Box2D put it to sleep
}

TEST_F(EngineTest, TriggerBodyPassesThroughTheFloor) {
  GameObject* ghost = nullptr;
  Load("S", [&](Scene& s) {
    Wall(s, {0, -200}, {600, 40});
    ghost = &s.CreateObject("ghost");
    ghost->AddComponent<RigidBody>();
    auto& c = ghost->AddComponent<CircleCollider>();
    c.radius = 40;
    // A trigger detects contacts without pushing back. As a solid ball, it would stop on the floor
    // with its centre well above the -300 checked below.
    c.is_trigger = true;
  });
  Frames(120);
  EXPECT_LT(ghost->transform().world_position().y, -300.0f);
}

TEST_F(EngineTest, ContinuousForcePushesUpAlongTheBodysUp) {
  GameObject* tile = nullptr;
  Load("S", [&](Scene& s) {
    tile = &s.CreateObject("tile");
    auto& rb = tile->AddComponent<RigidBody>();
    // Without gravity, the force added below is the only thing that can change the velocity.
    rb.gravity_scale = 0;
    tile->AddComponent<CircleCollider>();
  });
  Frames(1);
  tile->GetComponent<RigidBody>()->AddForce(tile->transform().up() * 60.0f);
  // Two frames, not one: a force still acting in the second would give a speed of 2 instead of 1.
  Frames(2);
  // One step of 60 N on 1 kg: 1 unit/s upward; forces do not linger.
  EXPECT_NEAR(tile->GetComponent<RigidBody>()->velocity().y, 1.0f, 1e-3);
}

TEST_F(EngineTest, WorldAndLocalPositionsUnderScaledParents) {
  Load("S", [](Scene& s) {
    GameObject& parent = s.CreateObject("parent");
    parent.transform().set_local_position({100, 50});
    parent.transform().set_uniform_scale(2);
    GameObject& child = s.CreateObject("child", &parent);
    child.transform().set_local_position({10, -5});
  });
  GameObject* child = engine().scene()->Find("child");
  // The parent's scale applies to the child's offset before the parent's position is added: 100 +
  // 2 x 10 = 120 and 50 - 2 x 5 = 40.
  EXPECT_EQ(child->transform().world_position(), (Vec2{120, 40}));
  EXPECT_EQ(child->transform().world_scale(), (Vec2{2, 2}));
  // Setting a world position runs the same sum backwards: (0 - 100) / 2 = -50 and (0 - 50) / 2 =
  // -25.
  child->transform().set_world_position({0, 0});
  EXPECT_EQ(child->transform().local_position(), (Vec2{-50, -25}));
  child->transform().set_size({10, 10});
  // The size of 10 is doubled by the parent's scale, and the rectangle is centred on the child at
  // 0, so it begins at -10.
  Rect r = child->transform().world_rect();
  EXPECT_FLOAT_EQ(r.w, 20);
  EXPECT_FLOAT_EQ(r.x, -10);
}

}  // namespace
}  // namespace velkora::engine
