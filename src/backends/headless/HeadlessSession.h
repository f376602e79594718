#pragma once
// One headless run of the game: the headless services and an engine on them, stepped
// exactly 1/60 s a frame, with the inputs that velkora-sim and the test worlds share
// (loading, tapping, spelling, pressing an operation). Creating one is a fresh start
// of the app: every run-wide static value is back to its first value.

#include <memory>
#include <string>
#include <vector>

#include "backends/headless/HeadlessServices.h"
#include "engine/Engine.h"
#include "engine/Math.h"

namespace velkora {
class ItemWord;
}

namespace velkora::engine {
class Scene;
class SpriteCatalog;
}  // namespace velkora::engine

namespace velkora::backends {

class HeadlessSession {
 public:
  struct Options {
    HeadlessOptions services;
    const engine::SpriteCatalog* sprites = nullptr;  ///< none: images keep their scene sizes
    platform::WebClient* web = nullptr;              ///< in place of the scripted web client
    platform::AndroidBridge* android = nullptr;      ///< in place of the recording bridge
    platform::BillingClient* billing = nullptr;      ///< in place of the headless billing
    platform::AdClient* ads = nullptr;               ///< in place of the headless ad client
  };

  explicit HeadlessSession(const Options& options);
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  /// Every run-wide static value of the game back to what a start of the app gives it.
  static void ResetRunStatics();

  HeadlessServices& headless() { return headless_; }
  engine::Engine& engine() { return engine_; }
  engine::Scene* scene() { return engine_.scene(); }

  /// One frame of exactly 1/60 s, then the clocks move on by as much.
  void Frame();
  void Frames(long long n);
  /// The whole frames that cover `seconds`.
  void Wait(double seconds);
  /// Loads a scene and runs its first frame; false when there is no such scene.
  bool Load(const std::string& name);

  /// The board's tiles by index (null for an empty slot); empty without a board.
  std::vector<ItemWord*> Tiles();
  /// Taps tile `i`, then one frame; false with the reason for a missing or hidden tile.
  bool TapTile(long long i, std::string& why);
  /// Taps visible unselected tiles whose pieces give `word`, one frame after each; false,
  /// tapping nothing, when the board cannot spell it.
  bool Spell(const std::u16string& word);
  /// Calls the public operation "Component.Operation" with `arg`, then one frame; false
  /// with the reason when the scene has no such operation or it refuses the argument.
  bool Press(const std::string& target, const std::string& arg, std::string& why);
  /// A tap at a canvas point through the real input path, then one frame.
  void TapAt(engine::Vec2 p);
  /// The back key, then one frame.
  void Back();

 private:
  HeadlessServices headless_;
  engine::Services services_;
  engine::Engine engine_;
};

}  // namespace velkora::backends
