#pragma once

#include <atomic>
#include <filesystem>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/AudioDevice.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace velkora::platform {
class Log;
}

namespace velkora::backends {

/// SDL2_mixer: each audio source gets a mixer channel of its own, except a clip that has
/// an Ogg Vorbis file (the music): it is streamed from the file through the mixer's one
/// music stream, so it is never held decoded. The mixer library is
/// opened, and the audio device with it, on a worker thread while the window opens;
/// sounds asked for before it is ready start once it is (a loop), or are dropped (a
/// one-shot click that would come late).
class SdlAudioDevice final : public engine::AudioDevice {
 public:
  SdlAudioDevice(std::filesystem::path sounds_dir, platform::Log& log);
  ~SdlAudioDevice() override;

  void Play(int source, const std::string& clip, bool loop, float volume) override;
  void Stop(int source) override;
  bool IsPlaying(int source) override;
  void Update() override;

  struct Api;

 private:
  bool Ready();
  Mix_Chunk* Chunk(const std::string& name);
  Mix_Chunk* LoadFile(const std::filesystem::path& path);
  int ChannelFor(int source);
  bool IsStreamed(const std::string& clip);
  bool PlayStreamed(int source, const std::string& clip, bool loop, float volume);

  std::filesystem::path dir_;
  platform::Log& log_;
  std::thread opener_;
  std::atomic<bool> opened_{false};  // the worker is done (successfully or not)
  const Api* api_ = nullptr;         // set by the worker; nullptr: silent
  bool checked_ = false;             // the main thread has seen the worker's result
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::map<int, int> channels_;
  int next_channel_ = 0;
  // Loops asked for before the device was open, by source.
  struct Waiting {
    std::string clip;
    float volume = 1;
  };
  std::map<int, Waiting> waiting_;
  // Long clips (the music) load on a worker so no frame is held up.
  struct Loading {
    std::future<Mix_Chunk*> chunk;
    int source = -1;  // the source waiting to play it, or -1
    bool loop = false;
    float volume = 1;
  };
  std::map<std::string, Loading> loading_;
  std::unordered_map<std::string, bool> streamed_;  // clip: has an .ogg
  std::unordered_map<std::string, _Mix_Music*> music_;
  int music_source_ = -1;  // the source the music stream plays for
};

}  // namespace velkora::backends
