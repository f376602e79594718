// What the player hears: every button clicks (the few that must stay silent named), a
// tile tap, a found answer, a bonus word, a typed text too long and a win each have their
// own sound, every clip exists among the built sounds, and the music loops in every
// scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "look/Screens.h"
#include "menus/AudioManager.h"
#include "menus/CreateImageLevel.h"
#include "puzzle/CreatePlassAnswer.h"
#include "puzzle/WinLevel.h"

namespace velkora::test {
namespace {

using engine::GameObject;

bool Has(const std::vector<std::string>& sounds, const std::string& clip) {
  return std::find(sounds.begin(), sounds.end(), clip) != sounds.end();
}

std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (auto& x : v) s += (s.empty() ? "" : ",") + x;
  return "[" + s + "]";
}

// Where an object sits in the scene tree: its root's index, then child indices.
std::vector<size_t> PathOf(LookWorld& w, const GameObject& o) {
  std::vector<size_t> path;
  const GameObject* at = &o;
  for (; at->parent(); at = at->parent()) path.insert(path.begin(), at->ChildIndex());
  const auto roots = w.scene().Roots();
  path.insert(path.begin(),
              static_cast<size_t>(std::find(roots.begin(), roots.end(), at) - roots.begin()));
  return path;
}
GameObject& At(LookWorld& w, const std::vector<size_t>& path) {
  GameObject* o = w.scene().Roots().at(path[0]);
  for (size_t i = 1; i < path.size(); ++i) o = o->child(path[i]);
  return *o;
}

// The buttons a player can tap on this screen.
std::vector<std::vector<size_t>> Tappable(LookWorld& w) {
  std::vector<std::vector<size_t>> out;
  for (const auto& owned : w.scene().objects()) {
    GameObject& o = *owned;
    auto* b = o.GetComponent<engine::Button>();
    if (!b || !o.activeInHierarchy() || o.world_alpha() <= 0.01f) continue;
    if (w.engine.HitTest(LookWorld::Centre(o)) == b) out.push_back(PathOf(w, o));
  }
  return out;
}

// Buttons whose operation does nothing by the game's rules, so they make no sound.
std::string SilentBecause(LookWorld& w, GameObject& o) {
  if (o.name() == "btn_exit") return "quitting makes no click";
  if (auto* season = o.GetComponent<CreateImageLevel>(); season && !season->active)
    return "a locked season ignores taps";
  for (engine::Component* c : w.scene().Components()) {
    engine::Animator* gift = nullptr;
    if (auto* p = dynamic_cast<CreatePlassAnswer*>(c)) gift = p->btn_gift_plass;
    if (auto* l = dynamic_cast<WinLevel*>(c)) gift = l->btn_gift_level;
    if (gift && &gift->gameObject() == &o && !gift->enabled()) return "no gift is waiting";
  }
  return "";
}

class ButtonsOf : public testing::TestWithParam<Screen> {};

TEST_P(ButtonsOf, EveryTapMakesItsSound) {
  const Screen& screen = GetParam();
  LookWorld first;
  screen.reach(first);
  const auto buttons = Tappable(first);
  EXPECT_FALSE(buttons.empty());
  for (const auto& path : buttons) {
    LookWorld w;  // each button on the screen as the player finds it
    screen.reach(w);
    GameObject& o = At(w, path);
    // The tap may load another scene, and `o` with it is gone afterwards.
    const std::string name = o.name(), silent = SilentBecause(w, o);
    const bool tile = o.GetComponent<ItemWord>() != nullptr;
    w.TakeSounds();
    w.TapAt(LookWorld::Centre(o));
    const std::vector<std::string> heard = w.TakeSounds();
    SCOPED_TRACE(screen.name + ": " + name + " " + Joined(heard));
    if (tile)
      EXPECT_TRUE(Has(heard, "tap"));
    else if (!silent.empty())
      EXPECT_TRUE(heard.empty()) << silent;
    else
      EXPECT_TRUE(Has(heard, "click"));
  }
}

INSTANTIATE_TEST_SUITE_P(Look, ButtonsOf, testing::ValuesIn(AllScreens()),
                         [](const testing::TestParamInfo<Screen>& info) {
                           return info.param.name;
                         });

TEST(Sounds, ThePuzzleHasASoundForEachThingThatHappens) {
  LookWorld w;
  w.headless.prefs().SetInt("level", 13);
  w.Load("Game", 13);
  w.Wait(1);
  GameManager& m = w.Get<GameManager>();
  w.TakeSounds();

  w.Spell(m.Answer[0]);
  std::vector<std::string> heard = w.TakeSounds();
  EXPECT_TRUE(Has(heard, "tap")) << Joined(heard);
  EXPECT_EQ(heard.back(), "answer") << Joined(heard);

  w.Spell(m.Answer_Plass[0]);
  heard = w.TakeSounds();
  EXPECT_EQ(heard.back(), "bonus") << Joined(heard);
  w.Press("GameManager.RemoveWord");
  w.Wait(0.5);

  // Tiles past the longest answer: the typed text is thrown away with the error sound.
  // Taken last to first, the pieces spell no answer on the way.
  bool error = false;
  std::vector<ItemWord*> tiles = w.Tiles();
  for (auto t = tiles.rbegin(); t != tiles.rend() && !error; ++t) {
    if (!(*t)->gameObject().activeSelf() || (*t)->active) continue;
    (*t)->ScaleItem();
    w.Frames(1);
    error = Has(w.TakeSounds(), "error");
  }
  EXPECT_TRUE(error);
  EXPECT_TRUE(GameManager::level_answer.empty());
  w.Wait(0.5);

  for (size_t i = 1; i < m.Answer.size(); ++i) w.Spell(m.Answer[i]);
  w.Wait(1);
  EXPECT_TRUE(Has(w.TakeSounds(), "win"));

  // Every clip the scenes name is a built sound.
  for (const char* clip : {"click", "tap", "answer", "bonus", "error", "win", "music"})
    EXPECT_TRUE(std::filesystem::exists(kAssetDir / "sounds" / (std::string(clip) + ".wav")))
        << clip;
}

TEST(Sounds, TheMusicLoopsInEverySceneAndStaysOffWhenTurnedOff) {
  for (const char* scene : {"Menu", "Level", "Game", "Chalesh"}) {
    for (bool music : {true, false}) {
      LookWorld w;
      w.headless.prefs().SetInt("level", 10);
      w.headless.prefs().SetBool("music", music);
      w.Load(scene, 5);
      AudioManager& audio = w.Get<AudioManager>();
      ASSERT_NE(audio.music_source, nullptr) << scene;
      EXPECT_TRUE(audio.music_source->loop) << scene;
      EXPECT_EQ(audio.music_clip.name, "music") << scene;
      EXPECT_EQ(Has(w.TakeSounds(), "music"), music) << scene;
    }
  }
}

}  // namespace
}  // namespace velkora::test
