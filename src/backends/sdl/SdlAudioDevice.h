#pragma once

#include <SDL_mixer.h>

#include <filesystem>
#include <future>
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
  void Update() override;

 private:
  Mix_Chunk* Chunk(const std::string& name);
  int ChannelFor(int source);

  std::filesystem::path dir_;
  platform::Log& log_;
  bool open_ = false;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::map<int, int> channels_;
  // Long clips (the music) load on a worker so the first frame is not held up.
  struct Loading {
    std::future<Mix_Chunk*> chunk;
    int source = -1;  // the source waiting to play it, or -1
    bool loop = false;
    float volume = 1;
  };
  std::map<std::string, Loading> loading_;
  int next_channel_ = 0;
};

}  // namespace velkora::backends
