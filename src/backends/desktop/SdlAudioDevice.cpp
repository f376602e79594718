/*
 * Plays sounds through SDL2_mixer functions looked up at run time, and stays silent if the library
 * or the device cannot be opened. A worker thread does the opening, and Ready takes over its
 * result on the caller's thread. Play then sends a clip down one of three paths: streamed music, a
 * short chunk loaded on the spot, or a long one loaded in the background. Update has to be called
 * regularly, since it starts the background loads that have finished.
 */
#include "backends/desktop/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/Log.h"
#include "platform/SharedLibrary.h"

namespace velkora::backends {

using platform::SharedLibrary;

static constexpr int kChannels = 32;

// The SDL2_mixer functions the device calls, found in the shared library.
struct SdlAudioDevice::Api {
  int (*open_audio)(int, Uint16, int, int);
  int (*allocate_channels)(int);
  Mix_Chunk* (*load_wav_rw)(SDL_RWops*, int);
  int (*play_channel_timed)(int, Mix_Chunk*, int, int);
  int (*halt_channel)(int);
  int (*volume)(int, int);
  int (*playing)(int);
  void (*free_chunk)(Mix_Chunk*);
  void (*close_audio)();
  int (*init)(int);
  Mix_Music* (*load_music)(const char*);
  void (*free_music)(Mix_Music*);
  int (*play_music)(Mix_Music*, int);
  int (*halt_music)();
  int (*volume_music)(int);
  int (*playing_music)();
};

// The mixer functions, or nullptr with `error` set when the library is missing or too old.
static const SdlAudioDevice::Api* LoadMixer(std::string& error) {
  // Static because the device keeps a pointer to the table after this function returns.
  static SdlAudioDevice::Api api;
  SharedLibrary lib;
  if (lib.Open("libSDL2_mixer-2.0.so.0")) {
    lib.Find(api.open_audio, "Mix_OpenAudio");
    lib.Find(api.allocate_channels, "Mix_AllocateChannels");
    lib.Find(api.load_wav_rw, "Mix_LoadWAV_RW");
    lib.Find(api.play_channel_timed, "Mix_PlayChannelTimed");
    lib.Find(api.halt_channel, "Mix_HaltChannel");
    lib.Find(api.volume, "Mix_Volume");
    lib.Find(api.playing, "Mix_Playing");
    lib.Find(api.free_chunk, "Mix_FreeChunk");
    lib.Find(api.close_audio, "Mix_CloseAudio");
    lib.Find(api.init, "Mix_Init");
    lib.Find(api.load_music, "Mix_LoadMUS");
    lib.Find(api.free_music, "Mix_FreeMusic");
    lib.Find(api.play_music, "Mix_PlayMusic");
    lib.Find(api.halt_music, "Mix_HaltMusic");
    lib.Find(api.volume_music, "Mix_VolumeMusic");
    lib.Find(api.playing_music, "Mix_PlayingMusic");
  }
  if (!lib.complete()) {
    error = lib.error();
    return nullptr;
  }
  return &api;
}

SdlAudioDevice::SdlAudioDevice(std::filesystem::path sounds_dir, platform::Log& log)
    : dir_(std::move(sounds_dir)), log_(log) {
  opener_ = std::thread([this] {
    std::string error;
    const Api* api = LoadMixer(error);
    if (api && api->open_audio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      error = std::string("cannot open the audio device: ") + SDL_GetError();
      api = nullptr;
    }
    if (api) {
      api->allocate_channels(kChannels);
      if ((api->init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        log_.Write(std::string("no Ogg Vorbis decoder, the music plays from its WAVE file: ") +
                   SDL_GetError());
    }
    if (!api) log_.Write("audio unavailable, playing silently: " + error);
    api_ = api;
    // Stored last: this atomic write publishes api_, which the other thread reads only after it
    // has seen opened_ or joined the worker.
    opened_ = true;
  });
}

SdlAudioDevice::~SdlAudioDevice() {
  // The worker uses this object's members, and destroying a std::thread that is still joinable
  // ends the program.
  if (opener_.joinable()) opener_.join();
  // get() waits for a load still running, because it calls the mixer, and its chunk joins the
  // others to be freed below.
  for (auto& [name, l] : loading_)
    if (Mix_Chunk* c = l.chunk.get()) chunks_[name] = c;
  if (!api_) return;
  // Playback is halted before the sounds are freed, and they are freed before the mixer closes.
  api_->halt_channel(-1);
  api_->halt_music();
  for (auto& [n, c] : chunks_)
    if (c) api_->free_chunk(c);
  for (auto& [n, m] : music_)
    if (m) api_->free_music(m);
  api_->close_audio();
}

bool SdlAudioDevice::Ready() {
  if (!checked_ && opened_) {
    if (opener_.joinable()) opener_.join();
    // Set before the waiting loops are played: while it is false Play calls Ready again, which
    // would recurse without end.
    checked_ = true;
    for (auto& [source, w] : waiting_) Play(source, w.clip, true, w.volume);
    waiting_.clear();
  }
  return checked_ && api_;
}

Mix_Chunk* SdlAudioDevice::LoadFile(const std::filesystem::path& path) {
  SDL_RWops* file = SDL_RWFromFile(path.string().c_str(), "rb");
  // The 1 makes the mixer close the file itself.
  return file ? api_->load_wav_rw(file, 1) : nullptr;
}

Mix_Chunk* SdlAudioDevice::Chunk(const std::string& name) {
  auto it = chunks_.find(name);
  if (it != chunks_.end()) return it->second;
  auto path = dir_ / (name + ".wav");
  Mix_Chunk* c = LoadFile(path);
  if (!c) log_.Write("missing sound \"" + name + "\" (" + path.string() + "): silent");
  // A failed load is kept as nullptr, so a missing file is looked for and logged once.
  chunks_[name] = c;
  return c;
}

int SdlAudioDevice::ChannelFor(int source) {
  auto it = channels_.find(source);
  if (it != channels_.end()) return it->second;
  // Channels are dealt out in turn and not given back: the 33rd source gets channel 0 again and
  // shares it with the first.
  int ch = next_channel_++ % kChannels;
  channels_[source] = ch;
  return ch;
}

void SdlAudioDevice::Play(int source, const std::string& clip, bool loop, float volume) {
  if (!checked_) {
    Ready();
    if (!checked_) {
      if (loop) waiting_[source] = {clip, volume};
      return;
    }
  }
  if (!api_) return;
  if (IsStreamed(clip) && PlayStreamed(source, clip, loop, volume)) return;
  // Reached when the clip is not streamed or its stream failed; the source's earlier music must
  // not play on under the new sound.
  if (source == music_source_) {
    api_->halt_music();
    music_source_ = -1;
  }
  // Asking again for a clip still loading starts no second load; the latest source, loop and
  // volume win.
  if (auto it = loading_.find(clip); it != loading_.end()) {
    it->second.source = source, it->second.loop = loop, it->second.volume = volume;
    return;
  }
  if (!chunks_.count(clip)) {
    auto path = dir_ / (clip + ".wav");
    std::error_code ec;
    // Files above 1,048,576 bytes load in the background. On an error file_size returns the
    // largest value, so ec is checked too, and Chunk then reports the missing file.
    if (std::filesystem::file_size(path, ec) > (1u << 20) && !ec) {
      loading_[clip] = {std::async(std::launch::async, [this, path] { return LoadFile(path); }),
                        source, loop, volume};
      return;
    }
  }
  Mix_Chunk* c = Chunk(clip);
  if (!c) return;
  int ch = ChannelFor(source);
  api_->halt_channel(ch);
  // Volume is set before the sound starts, since the channel may still have another source's; 0.5
  // gives 64 of 128.
  api_->volume(ch, static_cast<int>(volume * MIX_MAX_VOLUME));
  api_->play_channel_timed(ch, c, loop ? -1 : 0, -1);
}

bool SdlAudioDevice::IsStreamed(const std::string& clip) {
  auto it = streamed_.find(clip);
  if (it != streamed_.end()) return it->second;
  std::error_code ec;
  return streamed_[clip] = std::filesystem::is_regular_file(dir_ / (clip + ".ogg"), ec);
}

// Opening the stream reads only the file's headers; the mixer decodes as it plays.
bool SdlAudioDevice::PlayStreamed(int source, const std::string& clip, bool loop, float volume) {
  auto it = music_.find(clip);
  if (it == music_.end()) {
    auto path = dir_ / (clip + ".ogg");
    Mix_Music* m = api_->load_music(path.string().c_str());
    if (!m)
      log_.Write("cannot stream \"" + path.string() + "\" (" + SDL_GetError() +
                 "): playing its WAVE file");
    it = music_.emplace(clip, m).first;
  }
  if (!it->second) return false;
  // The mixer has one music stream, so this also ends the music of another source.
  api_->halt_music();
  api_->volume_music(static_cast<int>(volume * MIX_MAX_VOLUME));
  // This counts plays, not repeats: 1 plays once, where play_channel_timed takes 0.
  if (api_->play_music(it->second, loop ? -1 : 1) != 0) return false;
  // Done only once the stream runs; after a failure Play goes on to use the channel itself.
  if (auto ch = channels_.find(source); ch != channels_.end()) api_->halt_channel(ch->second);
  music_source_ = source;
  return true;
}

void SdlAudioDevice::Update() {
  if (!Ready()) return;
  for (auto it = loading_.begin(); it != loading_.end();) {
    // A wait of zero only asks whether the load is done, so the frame is not held up.
    if (it->second.chunk.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    Mix_Chunk* c = it->second.chunk.get();
    if (!c) log_.Write("missing sound \"" + it->first + "\": silent");
    chunks_[it->first] = c;
    // The entry must be gone before Play runs, or Play would find the clip still loading and
    // merely update it. A source of -1 was stopped meanwhile; its chunk is kept for later.
    Loading done = std::move(it->second);
    std::string name = it->first;
    it = loading_.erase(it);
    if (c && done.source >= 0) Play(done.source, name, done.loop, done.volume);
  }
}

void SdlAudioDevice::Stop(int source) {
  waiting_.erase(source);
  for (auto& [name, l] : loading_)
    if (l.source == source) l.source = -1;
  if (!Ready()) return;
  if (source == music_source_) {
    api_->halt_music();
    music_source_ = -1;
  }
  auto it = channels_.find(source);
  if (it != channels_.end()) api_->halt_channel(it->second);
}

bool SdlAudioDevice::IsPlaying(int source) {
  // A loop counts as playing from the moment it is asked for; a one-shot still loading does not.
  if (waiting_.count(source)) return true;
  for (auto& [name, l] : loading_)
    if (l.source == source && l.loop) return true;
  if (!Ready()) return false;
  if (source == music_source_ && api_->playing_music() != 0) return true;
  auto it = channels_.find(source);
  return it != channels_.end() && api_->playing(it->second) != 0;
}

}  // namespace velkora::backends
