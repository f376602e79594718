#pragma once
// A puzzle scene on the headless backend, built by the real scene builder from content
// that each test writes, in a data folder that survives a restart of the app.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Engine.h"
#include "platform/DurableFile.h"
#include "platform/SecurePrefs.h"
#include "platform/Text.h"
#include "puzzle/GameManager.h"
#include "puzzle/InstantiateItem.h"
#include "puzzle/InstantiateWord.h"
#include "puzzle/InstantiationLetter.h"
#include "puzzle/ItemWord.h"
#include "puzzle/ListFile.h"
#include "scenes/GameScene.h"
#include "scenes/SceneContext.h"
#include "support/TestServices.h"

namespace velkora::test {

class PuzzleWorld {
 public:
  PuzzleWorld() : dir_(FreshTempDir()) { Boot(); }
  ~PuzzleWorld() {
    run_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  /// The text of level `index` of the "Game" scene (or of challenge `index`).
  void SetLevel(int index, const std::string& issue, bool chalesh = false) {
    (chalesh ? chalesh_levels_ : game_levels_)[index] = issue;
  }
  void SetBonus(int index, const std::string& entry, bool chalesh = false) {
    auto& table = (chalesh ? content_.chalesh : content_.game).bonus;
    if (table.size() <= static_cast<size_t>(index)) table.resize(static_cast<size_t>(index) + 1);
    table[static_cast<size_t>(index)] = entry;
  }

  /// A new run of the app on the same data folder: statics start afresh, files and
  /// preferences are read again.
  void Boot() {
    run_.reset();
    run_ = std::make_unique<backends::HeadlessSession>(
        backends::HeadlessSession::Options{.services = DefaultHeadlessOptions(dir_)});
    engine().RegisterScene("Menu", [](engine::Scene&) {});
    engine().RegisterScene(
        "Game", [this](engine::Scene& s) { scenes::BuildGameScene(s, context_, false); });
    engine().RegisterScene("Chalesh",
                           [this](engine::Scene& s) { scenes::BuildGameScene(s, context_, true); });
  }

  /// The app quits: the run is gone (its last saves done) until the next Boot.
  void Stop() { run_.reset(); }

  /// Builds a puzzle scene at `counter` without running a frame: nothing has started yet.
  void Build(const std::string& scene, int counter) {
    Blocks(content_.game, game_levels_);
    Blocks(content_.chalesh, chalesh_levels_);
    GameManager::level_counter = counter;
    engine().LoadSceneNow(scene);
  }
  /// Loads a puzzle scene at `counter` and runs its first frame.
  void Load(const std::string& scene, int counter) {
    Build(scene, counter);
    Frames(1);
  }
  unsigned long long frame() { return engine().frame(); }

  void Frames(int n) { run_->Frames(n); }
  /// Frames until `done` holds, at most `limit`; returns how many ran.
  template <class Pred>
  int FramesUntil(Pred done, int limit = 600) {
    int n = 0;
    while (!done() && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }

  engine::Engine& engine() { return run_->engine(); }
  engine::Scene& scene() { return *engine().scene(); }
  platform::SecurePrefs& prefs() { return run_->headless().prefs(); }
  platform::HeadlessAdClient& ads() { return run_->headless().ads(); }
  template <class T>
  T* Find() {
    return scene().FindComponent<T>();
  }
  GameManager& manager() { return *Find<GameManager>(); }
  InstantiateItem& board() { return *Find<InstantiateItem>(); }

  std::vector<ItemWord*> tiles() { return run_->Tiles(); }
  ItemWord& tile(size_t i) { return *tiles().at(i); }
  InstantiationLetter& row(size_t j) { return *Find<InstantiateWord>()->Row(j); }

  void Tap(size_t i) {
    std::string why;
    if (!run_->TapTile(static_cast<long long>(i), why)) throw std::runtime_error(why);
  }
  /// Taps visible unselected tiles whose pieces give `word`, in order, a frame after each.
  void Spell(const std::string& word) {
    if (!run_->Spell(text::ToUtf16(word)))
      throw std::runtime_error("the board cannot spell " + word);
  }

  std::vector<std::string> TakeSounds() { return engine().TakeSounds(); }
  std::vector<std::string> TakeLog() {
    for (auto& l : run_->headless().log().Take()) log_.push_back(l);
    return std::exchange(log_, {});
  }
  bool Logged(const std::string& line) {
    for (auto& l : run_->headless().log().Take()) log_.push_back(l);
    for (auto& l : log_)
      if (l == line) return true;
    return false;
  }

  std::filesystem::path Path(const std::string& name) const { return dir_ / name; }
  /// The bytes of a progress list file, or nullopt when it does not exist.
  std::optional<std::string> File(const std::string& name) const {
    return platform::ReadWholeFile(Path(name));
  }
  void WriteFile(const std::string& name, const std::string& bytes) {
    platform::WriteFileDurably(Path(name), bytes);
  }

  /// Writes a progress list the way the game does, tagged for the saved progress level
  /// ("ListAnswerPlass": for the whole game).
  void WriteList(const std::string& name, const std::vector<std::string>& entries) {
    std::vector<std::u16string> list;
    for (const auto& e : entries) list.push_back(text::ToUtf16(e));
    const int level = name == "ListAnswerPlass" ? ListFile::kWholeGame : prefs().GetInt("level", 0);
    ListFile::Save(run_->headless().services(), list, name, level);
  }

  /// Every file of the data folder by name, to put back with PutFiles.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      if (e.is_regular_file())
        out[e.path().filename().string()] = *platform::ReadWholeFile(e.path());
    return out;
  }
  /// The data folder holds exactly `files` again.
  void PutFiles(const std::map<std::string, std::string>& files) {
    for (const auto& e : std::filesystem::directory_iterator(dir_)) std::filesystem::remove_all(e);
    for (const auto& [name, bytes] : files) WriteFile(name, bytes);
  }

 private:
  static void Blocks(content::SceneContent& scene, const std::map<int, std::string>& levels) {
    for (auto& b : scene.blocks) b.clear();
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

  std::filesystem::path dir_;
  content::Content content_;
  scenes::SceneContext context_{content_};
  std::map<int, std::string> game_levels_, chalesh_levels_;
  std::unique_ptr<backends::HeadlessSession> run_;
  std::vector<std::string> log_;
};

}  // namespace velkora::test
