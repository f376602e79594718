#pragma once

#include <map>
#include <string>

#include "engine/AudioDevice.h"

namespace velkora::backends {

/// The headless mixer: plays nothing and remembers what each source would be playing.
/// (The engine notes every played clip for the automation dump.)
class NullAudioDevice final : public engine::AudioDevice {
 public:
  void Play(int source, const std::string& clip, bool loop, float) override {
    playing_[source] = {clip, loop};
  }
  void Stop(int source) override { playing_.erase(source); }
  // One-shot clips count as finished at once; loops play until stopped.
  bool IsPlaying(int source) override {
    auto it = playing_.find(source);
    return it != playing_.end() && it->second.second;
  }

 private:
  std::map<int, std::pair<std::string, bool>> playing_;
};

}  // namespace velkora::backends
