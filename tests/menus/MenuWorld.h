#pragma once
// The menu and level-map scenes on headless services, with "Game" and "Chalesh" as empty stand-ins
// so that these tests see only the navigation into it. The web client and the Android
// bridge can be swapped for real ones.

#include <filesystem>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "puzzle/GameManager.h"
#include "rewards/ChaleshTime.h"
#include "scenes/LevelScene.h"
#include "scenes/MenuScene.h"
#include "support/TestServices.h"

namespace velkora::test {

class MenuWorld {
 public:
  explicit MenuWorld(platform::WebClient* web = nullptr, platform::AndroidBridge* android = nullptr,
                     platform::BillingClient* billing = nullptr)
      : dir(FreshTempDir()),
        session({.services = DefaultHeadlessOptions(dir),
                 .web = web,
                 .android = android,
                 .billing = billing}),
        headless(session.headless()),
        services(session.engine().services()),
        engine(session.engine()) {
    engine.RegisterScene("Menu", [this](engine::Scene& s) { scenes::BuildMenuScene(s, context); });
    engine.RegisterScene("Level",
                         [this](engine::Scene& s) { scenes::BuildLevelScene(s, context); });
    engine.RegisterScene("Game", [](engine::Scene&) {});
    engine.RegisterScene("Chalesh", [](engine::Scene&) {});
    GameManager::level_counter = -1;  // unset: the tests see the menu set it
    // A player who has had the update gift: its panel would cover the menu.
    headless.prefs().SetInt("update_gift", 2);
  }
  ~MenuWorld() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  /// Loads a scene and runs its first frame, as the driver's `load` does.
  void Load(const std::string& name) {
    engine.LoadSceneNow(name);
    Frames(1);
  }
  void Frames(int n) { session.Frames(n); }
  std::string scene_name() { return engine.scene() ? engine.scene()->name() : ""; }
  engine::GameObject& Find(std::string_view name) {
    engine::GameObject* o = engine.scene()->Find(name);
    if (!o) throw std::runtime_error("no object " + std::string(name));
    return *o;
  }
  template <class T>
  T& Component() {
    T* c = engine.scene()->FindComponent<T>();
    if (!c) throw std::runtime_error("no such component");
    return *c;
  }

  /// A tap through the real input path at an object's centre, then one frame.
  void Tap(const engine::GameObject& o) { TapAt(Centre(o)); }
  void TapAt(engine::Vec2 p) { session.TapAt(p); }
  static engine::Vec2 Centre(const engine::GameObject& o) {
    engine::Rect r = o.transform().world_rect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  void Back() { session.Back(); }

  std::vector<std::string> log() {
    for (auto& l : headless.log().Take()) lines.push_back(l);
    return lines;
  }
  bool LogContains(const std::string& needle) {
    for (const auto& l : log())
      if (l.find(needle) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path dir;
  backends::HeadlessSession session;
  backends::HeadlessServices& headless;
  engine::Services& services;
  engine::Engine& engine;
  content::Content content;
  scenes::SceneContext context{content};
  std::vector<std::string> lines;
};

}  // namespace velkora::test
