#pragma once

#include <string>

namespace velkora::engine {

/// What the backends provide for sound: one voice per audio source; a new clip on a
/// source cuts the one before. A clip that cannot be loaded stays silent (logged once).
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void Play(int source, const std::string& clip, bool loop, float volume) = 0;
  virtual void Stop(int source) = 0;
  virtual bool IsPlaying(int source) = 0;
  /// Once per frame, on the main thread (finishes clips loaded in the background).
  virtual void Update() {}
};

}  // namespace velkora::engine
