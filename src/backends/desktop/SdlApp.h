#pragma once
// The desktop backend: a resizable portrait window (450 x 800 by default) with the
// canvas scaled and letterboxed, mouse and touch as the pointer, Escape as back,
// SDL2_mixer audio, and the frame loop measuring real time.
//
// Implements: window + renderer, input, audio device, app host (screen saver,
// full-screen, quit). Link opening goes through the platform's Android bridge.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AppHost.h"

namespace velkora::platform {
class Log;
}
namespace velkora::engine {
class Engine;
class AudioDevice;
}  // namespace velkora::engine

namespace velkora::backends {

struct SdlAppOptions {
  int width = 450;
  int height = 800;
  std::string title = "Velkora";
  long max_frames = -1;             // quit after this many frames (smoke tests)
  std::string screenshot;           // with max_frames: PNG of the last presented frame
  bool report_first_frame = false;  // print a line on stdout once the first frame is presented
  /// The sprites the first screen drew last time: only they are decoded while the window
  /// opens (empty: every sprite). After the first frame, `first_sprites_drawn` hears
  /// which ones it drew this time.
  std::vector<std::string> first_sprites;
  std::function<void(const std::vector<std::string>&)> first_sprites_drawn;
};

class SdlApp final : public engine::AppHost {
 public:
  SdlApp(std::filesystem::path assets, platform::Log& log, SdlAppOptions options = {});
  ~SdlApp() override;
  /// False when no window could be opened (the reason is logged).
  bool ok() const;
  engine::AudioDevice* audio();
  /// Runs frames until quit. Returns the number of frames presented.
  long Run(engine::Engine& engine);

  void KeepScreenOn(bool on) override;
  bool IsFullScreen() override;
  void SetFullScreen(bool on) override;
  void Quit() override { quit_ = true; }

  /// The window's clipboard; false (SDL says why in the log) if it cannot be set.
  bool SetClipboardText(const std::string& text);
  /// A notice of the desktop's own over the picture for `seconds`; `shaped` is in visual
  /// order.
  void ShowNotice(std::string shaped, double seconds = 2.5);

 private:
  void WaitAfterUnchangedFrame(engine::Engine& engine, double frame_seconds, double notice_left);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool quit_ = false;
};

}  // namespace velkora::backends
