#pragma once

namespace velkora::engine {

/// App operations a backend provides.
class AppHost {
 public:
  virtual ~AppHost() = default;
  virtual void KeepScreenOn(bool on) = 0;
  virtual bool IsFullScreen() = 0;
  virtual void SetFullScreen(bool on) = 0;
  /// Ends the run after the current frame.
  virtual void Quit() = 0;
};

}  // namespace velkora::engine
