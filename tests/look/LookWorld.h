#pragma once
// The real scenes, built by scenes::RegisterScenes from the shipped content (or from
// levels a test writes), on headless services with the built sprite catalogue, so
// images without a size take their sprite's size as in the game.

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/FieldReport.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SpriteCatalog.h"
#include "platform/Text.h"
#include "puzzle/GameManager.h"
#include "puzzle/InstantiateItem.h"
#include "puzzle/ItemWord.h"
#include "rewards/ChaleshTime.h"
#include "scenes/Scenes.h"
#include "support/TestServices.h"

namespace velkora::test {

inline const std::filesystem::path kSourceDir = VELKORA_SOURCE_DIR;
inline const std::filesystem::path kAssetDir = VELKORA_ASSET_DIR;

class LookWorld {
 public:
  LookWorld()
      : dir(FreshTempDir()),
        session({.services = DefaultHeadlessOptions(dir), .sprites = &Catalogue()}),
        headless(session.headless()),
        engine(session.engine()),
        content(content::Content::Load(kSourceDir / "content")) {
    scenes::RegisterScenes(engine, context);
    // The update gift's panel is a screen of its own; elsewhere it has been handled.
    headless.prefs().SetInt("update_gift", 2);
  }
  ~LookWorld() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  LookWorld(const LookWorld&) = delete;
  LookWorld& operator=(const LookWorld&) = delete;

  /// Replaces the shipped levels of a scene with `levels` (index to level text);
  /// the levels between them are fillers.
  void SetLevels(bool chalesh, const std::map<int, std::string>& levels) {
    content::SceneContent& scene = chalesh ? content.chalesh : content.game;
    for (auto& b : scene.blocks) b.clear();
    scene.bonus.clear();
    for (int k = 0; k < content::SceneContent::kBlockCount; ++k) {
      int last = -1;
      for (auto& [index, _] : levels)
        if (index / 100 == k) last = index % 100;
      std::string block;
      for (int i = 0; i <= last; ++i) {
        auto it = levels.find(100 * k + i);
        if (i > 0) block += ":\n";
        block += it != levels.end() ? it->second : "filler, zz";
      }
      scene.blocks[static_cast<size_t>(k)] = block;
    }
  }

  /// Loads a scene and runs its first frame, as velkora-sim's `load` does.
  void Load(const std::string& name, int counter = 0) {
    GameManager::level_counter = counter;
    if (!session.Load(name)) throw std::runtime_error("no scene " + name);
  }
  void Frames(int n) { session.Frames(n); }
  void Wait(double seconds) { session.Wait(seconds); }

  engine::Scene& scene() { return *engine.scene(); }
  template <class T>
  T& Get() {
    T* c = scene().FindComponent<T>();
    if (!c) throw std::runtime_error("the scene has no such component");
    return *c;
  }
  engine::GameObject& Find(std::string_view name) {
    engine::GameObject* o = scene().Find(name);
    if (!o) throw std::runtime_error("no object " + std::string(name));
    return *o;
  }

  /// Calls a public operation by "Component.Operation", then runs one frame.
  void Press(const std::string& target, const std::string& arg = "") {
    std::string why;
    if (!session.Press(target, arg, why)) throw std::runtime_error(why);
  }

  /// A tap through the real input path, then one frame.
  void TapAt(engine::Vec2 p) { session.TapAt(p); }
  static engine::Vec2 Centre(const engine::GameObject& o) {
    engine::Rect r = o.transform().world_rect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }

  std::vector<ItemWord*> Tiles() { return session.Tiles(); }
  /// Taps visible unselected tiles whose pieces give `word`, a frame after each.
  void Spell(const std::u16string& word) {
    if (!session.Spell(word))
      throw std::runtime_error("the board cannot spell " + text::ToUtf8(word));
  }

  std::vector<std::string> TakeSounds() { return engine.TakeSounds(); }
  std::vector<std::string> TakeLog() {
    std::vector<std::string> out;
    for (auto& l : headless.log().Take()) out.push_back(l);
    return out;
  }

  std::filesystem::path dir;
  backends::HeadlessSession session;
  backends::HeadlessServices& headless;
  engine::Engine& engine;
  content::Content content;
  scenes::SceneContext context{content};

 private:
  static const engine::SpriteCatalog& Catalogue() {
    static const engine::SpriteCatalog catalogue = [] {
      engine::SpriteCatalog c;
      if (!c.Load(kAssetDir / "sprites.json")) throw std::runtime_error("no built sprites.json");
      return c;
    }();
    return catalogue;
  }
};

/// The object and animator fields that the scene's components name, by "Component.field".
class Fields final : public engine::FieldReport {
 public:
  explicit Fields(engine::Scene& scene) {
    for (engine::Component* c : scene.Components()) {
      prefix_ = std::string(c->TypeName()) + ".";
      c->DescribeFields(*this);
    }
  }
  std::map<std::string, engine::GameObject*> objects;
  std::map<std::string, engine::Animator*> animators;

  void Object(std::string_view f, const engine::GameObject* o) override {
    objects[prefix_ + std::string(f)] = const_cast<engine::GameObject*>(o);
  }
  void Label(std::string_view, const engine::Label*) override {}
  void Button(std::string_view, const engine::Button*) override {}
  void Animator(std::string_view f, const engine::Animator* a) override {
    animators[prefix_ + std::string(f)] = const_cast<engine::Animator*>(a);
  }

 private:
  std::string prefix_;
};

}  // namespace velkora::test
