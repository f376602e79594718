#pragma once

#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/AudioDevice.h"

namespace velkora::platform {
class Log;
}

namespace velkora::backends {

/// SDL2_mixer: each audio source gets a mixer channel of its own.
class SdlAudioDevice final : public engine::AudioDevice {
 public:
  SdlAudioDevice(std::filesystem::path sounds_dir, platform::Log& log);
  ~SdlAudioDevice() override;
  bool ok() const { return open_; }

  void Play(int source, const std::string& clip, bool loop, float volume) override;
  void Stop(int source) override;
  bool IsPlaying(int source) override;

 private:
  Mix_Chunk* Chunk(const std::string& name);
  int ChannelFor(int source);

  std::filesystem::path dir_;
  platform::Log& log_;
  bool open_ = false;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::map<int, int> channels_;
  int next_channel_ = 0;
};

}  // namespace velkora::backends
