/*
 * Holds a named list of recipes, each driving a new LookWorld to one screen. A recipe stores
 * preferences or queues web replies first, then loads a scene, then presses, taps or spells, and
 * waits for the result to show. That order matters, because the scene starts up inside Load. The
 * helpers in the screens namespace carry the longer steps that recipes share. Parameterised tests
 * run over the whole list, and ScreenNamed picks out one entry.
 */
#pragma once
// The screens a player meets, each reached from a fresh install on the shipped content.
// The look tests audit every one of them.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "look/LookWorld.h"
#include "menus/CreatePanelFasl.h"
#include "platform/SecurePrefs.h"
#include "puzzle/GameManager.h"

namespace velkora::test {

// One recipe and the name it is reported under.
struct Screen {
  std::string name;
  // Expects a world in which nothing has been loaded yet. It must be repeatable, as SoundTest runs
  // it again in a new world for every button it taps.
  std::function<void(LookWorld&)> reach;
};
// GoogleTest finds this by argument lookup and prints the name instead of the object's raw bytes.
inline void PrintTo(const Screen& s, std::ostream* os) {
  *os << s.name;
}

namespace screens {

// Spells the answers in order; Spell throws if the board cannot supply one, which fails the test.
// The wait afterwards leaves time for the win to play out.
inline void SolveLevel(LookWorld& w) {
  // A copy, so the loop does not depend on the manager's own list while the game reacts to the
  // words.
  const std::vector<std::u16string> answers = w.Get<GameManager>().Answer;
  for (const auto& a : answers) w.Spell(a);
  w.Wait(1.5);
}

/// Spells `count` of the level's bonus words, clearing the typed text after each.
inline void FindBonusWords(LookWorld& w, size_t count) {
  // Only words the board could spell count towards the total. If the list runs out first, the
  // function returns with fewer and raises no error.
  const std::vector<std::u16string> words = w.Get<GameManager>().Answer_Plass;
  size_t found = 0;
  for (const auto& word : words) {
    if (found == count) break;
    try {
      w.Spell(word);
    } catch (const std::exception&) {
      // Spell may throw after some tiles were already tapped, so the typed text is cleared before
      // the next word is tried.
      w.Press("GameManager.RemoveWord");
      w.Wait(0.4);
      continue;
    }
    ++found;
    w.Press("GameManager.RemoveWord");
    w.Wait(0.4);
  }
}

/// The season rows' tab of season `k` (zero-based), once the rows exist.
inline engine::GameObject& SeasonTab(LookWorld& w, size_t k) {
  // Rows are children of the object that holds CreatePanelFasl, and the tab is the second child of
  // its row.
  engine::GameObject& list = w.Get<CreatePanelFasl>().gameObject();
  return *list.child(k)->child(1);
}

}  // namespace screens

inline const std::vector<Screen>& AllScreens() {
  using namespace screens;
  // Built once and kept for the whole run, so references to its entries stay valid.
  static const std::vector<Screen> all = {
      {"menu",
       [](LookWorld& w) {
         w.Load("Menu");
         w.Wait(0.5);
       }},
      {"menu_update",
       [](LookWorld& w) {
         // The reply has to be waiting before the menu loads and asks for the version.
         w.headless.web().QueueReply("GetVersion.php", "999999");
         w.Load("Menu");
         w.Wait(0.5);
       }},
      {"menu_settings",
       [](LookWorld& w) {
         w.Load("Menu");
         w.Press("AudioManager.Seting");
         w.Wait(0.5);
       }},
      {"menu_about",
       [](LookWorld& w) {
         w.Load("Menu");
         w.Press("Manager.About");
         w.Wait(0.5);
       }},
      {"level_map_37",
       [](LookWorld& w) {
         w.headless.prefs().SetInt("level", 37);
         w.Load("Level");
         w.Wait(0.2);
         // A tap through the input path, not a direct call, on the fourth season's tab.
         w.TapAt(LookWorld::Centre(SeasonTab(w, 3)));
         w.Wait(0.2);
       }},
      {"game_help",
       [](LookWorld& w) {
         w.Load("Game", 0);
         w.Wait(0.5);
       }},
      {"game_fresh",
       [](LookWorld& w) {
         w.Load("Game", 0);
         // Level 0 opens with its help showing; leaving this press out gives the game_help screen
         // above.
         w.Press("WinLevel.CloseHelp", "0");
         w.Wait(2);
       }},
      {"game_half",
       [](LookWorld& w) {
         w.headless.prefs().SetInt("level", 5);
         w.Load("Game", 5);
         w.Wait(1);
         // A found answer, a searched letter and one selected tile together show the board in
         // mixed states.
         w.Spell(w.Get<GameManager>().Answer[0]);
         w.Press("GameManager.SearchLetter");
         w.Wait(1);
         w.Tiles()[w.Tiles().size() - 1]->ScaleItem();
         w.Wait(0.5);
       }},
      {"game_settings",
       [](LookWorld& w) {
         w.headless.prefs().SetInt("level", 5);
         w.Load("Game", 5);
         w.Press("AudioManager.Seting");
         w.Wait(1);
       }},
      {"game_alarm",
       [](LookWorld& w) {
         w.headless.prefs().SetInt("level", 5);
         // With no coins, the search pressed below cannot be paid for, which brings up the alarm.
         w.headless.prefs().SetInt("coin", 0);
         w.Load("Game", 5);
         w.Press("GameManager.SearchWord");
         w.Wait(1);
       }},
      {"game_bonus",
       [](LookWorld& w) {
         w.headless.prefs().SetInt("level", 13);
         w.Load("Game", 13);
         w.Wait(1);
         FindBonusWords(w, 10);
         w.Press("GameManager.AnswerPlass");
         w.Wait(0.5);
       }},
      {"game_shop",
       [](LookWorld& w) {
         w.headless.prefs().SetInt("level", 5);
         w.Load("Game", 5);
         w.Press("ShopCoin.CoinShop");
         w.Wait(0.5);
       }},
      {"game_win",
       [](LookWorld& w) {
         w.Load("Game", 0);
         w.Press("WinLevel.CloseHelp", "0");
         SolveLevel(w);
       }},
      {"game_win_gift",
       [](LookWorld& w) {
         w.headless.prefs().SetInt("level", 10);
         w.Load("Game", 10);
         SolveLevel(w);
       }},
      {"game_unavailable",
       [](LookWorld& w) {
         w.Load("Game", 1500);
         w.Wait(0.5);
       }},
      {"chalesh_fresh",
       [](LookWorld& w) {
         w.headless.prefs().SetInt("level", 10);
         w.Load("Chalesh", 0);
         w.Wait(2);
       }},
      {"chalesh_win",
       [](LookWorld& w) {
         w.headless.prefs().SetInt("level", 10);
         w.Load("Chalesh", 0);
         SolveLevel(w);
       }},
  };
  return all;
}

// An unknown name throws, so a mistyped screen is reported by name.
inline const Screen& ScreenNamed(const std::string& name) {
  for (const Screen& s : AllScreens())
    if (s.name == name) return s;
  throw std::runtime_error("no screen " + name);
}

}  // namespace velkora::test
