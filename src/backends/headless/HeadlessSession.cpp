/*
 * Drives a whole game run from code. The constructor builds the services, lays the caller's
 * replacements over them and starts an engine on the result. Inputs take two routes: TapTile,
 * Spell and Press call game objects directly, while TapAt and Back queue events for the engine. On
 * both routes a successful input is followed by Frame, which steps the engine and then the clock,
 * so the game has run a frame before the next input.
 */
#include "backends/headless/HeadlessSession.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "engine/Input.h"
#include "engine/Operations.h"
#include "engine/Scene.h"
#include "menus/LevelManager.h"
#include "puzzle/GameManager.h"
#include "puzzle/InstantiateItem.h"
#include "puzzle/ItemWord.h"
#include "rewards/ChaleshTime.h"

namespace velkora::backends {

namespace {

// Replacements stay owned by the caller and must outlive the session. The built-in object is still
// there behind headless(), but the engine no longer talks to it.
engine::Services WithSwaps(const engine::Services& s, const HeadlessSession::Options& o) {
  return engine::Services{s.log,
                          s.prefs,
                          s.plain,
                          s.clock,
                          s.shaper,
                          o.web ? *o.web : s.web,
                          o.ads ? *o.ads : s.ads,
                          o.billing ? *o.billing : s.billing,
                          o.android ? *o.android : s.android,
                          s.random,
                          s.paths,
                          s.app};
}

// Collects one component's operations for a lookup by name; a later registration under the same
// name replaces the earlier one.
class OperationTable final : public engine::Operations {
 public:
  std::map<std::string, Handler> ops;
  void Add(std::string_view name, Handler h) override { ops[std::string(name)] = std::move(h); }
};

// Visible unselected tiles, by index, whose pieces give `target` from `pos` on.
bool FindSpelling(const std::vector<ItemWord*>& tiles, const std::u16string& target, size_t pos,
                  std::vector<bool>& used, std::vector<size_t>& path) {
  if (pos == target.size()) return true;
  for (size_t i = 0; i < tiles.size(); ++i) {
    ItemWord* t = tiles[i];
    if (!t || used[i] || t->active || !t->gameObject().activeInHierarchy()) continue;
    const std::u16string& piece = t->answer;
    // A piece may hold several letters, so pos moves by its length. An empty piece is skipped
    // because it would use up a tile without moving on.
    if (piece.empty() || target.compare(pos, piece.size(), piece) != 0) continue;
    used[i] = true;
    path.push_back(i);
    if (FindSpelling(tiles, target, pos + piece.size(), used, path)) return true;
    // Dead end: the tile is given back and the next one tried. With pieces "a", "ab", "c" and
    // target "abc", "a" goes first, nothing fits "bc", and its release lets "ab" and "c" match.
    used[i] = false;
    path.pop_back();
  }
  return false;
}

}  // namespace

HeadlessSession::HeadlessSession(const Options& options)
    : headless_(options.services),
      services_(WithSwaps(headless_.services(), options)),
      engine_(services_, &headless_.audio(), options.sprites) {
  // The statics belong to the process, not to the session, so creating a second session also
  // resets them for one still running.
  ResetRunStatics();
}

void HeadlessSession::ResetRunStatics() {
  GameManager::level_answer.clear();
  GameManager::win = 0;
  GameManager::level_counter = 0;
  GameManager::coin = 0;
  LevelManager::number_level = LevelManager::kLevels;
  ChaleshTime::wait = false;
}

void HeadlessSession::Frame() {
  engine_.Frame(engine::kFrameTicks, nullptr);
  headless_.AdvanceClock(1.0 / 60.0);
}

void HeadlessSession::Frames(long long n) {
  for (long long i = 0; i < n; ++i) Frame();
}

void HeadlessSession::Wait(double seconds) {
  // Rounds up to whole frames: 0.5 s is 30 frames, and 0.51 s, or 30.6, is 31. The 1e-9 keeps a
  // rounding error just above a whole number from adding a frame.
  Frames(static_cast<long long>(std::ceil(seconds * 60.0 - 1e-9)));
}

bool HeadlessSession::Load(const std::string& name) {
  if (!engine_.HasScene(name)) return false;
  engine_.LoadSceneNow(name);
  Frame();
  return true;
}

std::vector<ItemWord*> HeadlessSession::Tiles() {
  std::vector<ItemWord*> out;
  engine::Scene* s = scene();
  auto* board = s ? s->FindComponent<InstantiateItem>() : nullptr;
  if (!board) return out;
  // Empty slots stay in as nulls so that an index here matches the slot in board->gm.
  for (engine::GameObject* o : board->gm) out.push_back(o ? o->GetComponent<ItemWord>() : nullptr);
  return out;
}

bool HeadlessSession::TapTile(long long i, std::string& why) {
  auto tiles = Tiles();
  const std::string n = std::to_string(i);
  if (i < 0 || i >= static_cast<long long>(tiles.size()) || !tiles[static_cast<size_t>(i)])
    return why = "no tile " + n + " on this board", false;
  ItemWord* tile = tiles[static_cast<size_t>(i)];
  // The comma operator stores the reason first and then yields false as the return value.
  if (!tile->gameObject().activeInHierarchy()) return why = "tile " + n + " is hidden", false;
  tile->ScaleItem();
  Frame();
  return true;
}

bool HeadlessSession::Spell(const std::u16string& word) {
  auto tiles = Tiles();
  std::vector<bool> used(tiles.size(), false);
  std::vector<size_t> path;
  // The empty word is refused here because FindSpelling would accept it with an empty path.
  if (word.empty() || !FindSpelling(tiles, word, 0, used, path)) return false;
  for (size_t i : path) {
    tiles[i]->ScaleItem();
    Frame();
  }
  return true;
}

bool HeadlessSession::Press(const std::string& target, const std::string& arg, std::string& why) {
  const size_t dot = target.find('.');
  if (dot == std::string::npos) return why = "press needs Component.Operation", false;
  // Only the first dot splits, so "A.B.C" means operation "B.C" on type "A".
  const std::string type = target.substr(0, dot), op = target.substr(dot + 1);
  engine::Scene* s = scene();
  if (!s) return why = "no scene is loaded", false;
  for (engine::Component* c : s->Components()) {
    if (c->TypeName() != type) continue;
    OperationTable table;
    c->RegisterOperations(table);
    auto it = table.ops.find(op);
    // A component of the right type without this operation does not end the search. The first one
    // that has it is called, and later ones are left alone.
    if (it == table.ops.end()) continue;
    try {
      it->second(arg);
    } catch (const std::invalid_argument& e) {
      return why = "bad argument for " + target + ": " + e.what(), false;
    }
    Frame();
    return true;
  }
  return why = "the scene has no " + target, false;
}

void HeadlessSession::TapAt(engine::Vec2 p) {
  // Press and release are queued at the same point before a single frame runs.
  engine_.QueueInput({engine::InputEvent::Type::PointerDown, p, 0});
  engine_.QueueInput({engine::InputEvent::Type::PointerUp, p, 0});
  Frame();
}

void HeadlessSession::Back() {
  engine_.QueueInput({engine::InputEvent::Type::Back, {}, 0});
  Frame();
}

}  // namespace velkora::backends
