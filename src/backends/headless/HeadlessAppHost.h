#pragma once

#include "engine/AppHost.h"

namespace velkora::backends {

/// App operations of the headless run: remembered, nothing else.
class HeadlessAppHost final : public engine::AppHost {
 public:
  void KeepScreenOn(bool on) override { screen_on = on; }
  bool IsFullScreen() override { return full_screen; }
  void SetFullScreen(bool on) override { full_screen = on; }
  void Quit() override { quit_requested = true; }

  bool screen_on = false;
  bool full_screen = false;
  bool quit_requested = false;
};

}  // namespace velkora::backends
