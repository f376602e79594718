/*
 * Plays sound clips through SDL_mixer, giving each source number a mixer channel and keeping
 * decoded clips by name until destruction. Play decodes small files on the spot and hands big ones
 * to a worker, leaving the request in loading_. Update must run regularly, since that is where a
 * finished worker's clip is cached and the waiting request is started. When the audio device
 * cannot be opened, open_ stays false and the playing calls do nothing.
 */
#include "backends/sdl/SdlAudioDevice.h"

#include "platform/Log.h"

namespace velkora::backends {

static constexpr int kChannels = 32;

SdlAudioDevice::SdlAudioDevice(std::filesystem::path sounds_dir, platform::Log& log)
    : dir_(std::move(sounds_dir)), log_(log) {
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log_.Write(std::string("audio unavailable, playing silently: ") + Mix_GetError());
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

SdlAudioDevice::~SdlAudioDevice() {
  // get() waits for a worker that is still decoding, so no load outlives the mixer and its chunk
  // is freed below with the others.
  for (auto& [name, l] : loading_)
    if (Mix_Chunk* c = l.chunk.get()) chunks_[name] = c;
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [n, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
}

Mix_Chunk* SdlAudioDevice::Chunk(const std::string& name) {
  auto it = chunks_.find(name);
  if (it != chunks_.end()) return it->second;
  auto path = dir_ / (name + ".wav");
  Mix_Chunk* c = Mix_LoadWAV(path.string().c_str());
  if (!c) log_.Write("missing sound \"" + name + "\" (" + path.string() + "): silent");
  // A failed load is stored as null too, so a missing clip is logged once and not looked for on
  // disk again.
  chunks_[name] = c;
  return c;
}

int SdlAudioDevice::ChannelFor(int source) {
  auto it = channels_.find(source);
  if (it != channels_.end()) return it->second;
  // Channels go out in order of first use and wrap, so the 33rd source gets channel 0 again.
  int ch = next_channel_++ % kChannels;
  channels_[source] = ch;
  return ch;
}

void SdlAudioDevice::Play(int source, const std::string& clip, bool loop, float volume) {
  if (!open_) return;
  if (auto it = loading_.find(clip); it != loading_.end()) {
    // Only the latest request for a loading clip is kept; it replaces the one before.
    it->second.source = source, it->second.loop = loop, it->second.volume = volume;
    return;
  }
  if (!chunks_.count(clip)) {
    auto path = dir_ / (clip + ".wav");
    std::error_code ec;
    // file_size returns the largest value on error, so without the ec test a missing file would
    // count as a long clip.
    if (std::filesystem::file_size(path, ec) > (1u << 20) && !ec) {
      // The stream is opened before the worker starts; decoding needs no SDL state.
      loading_[clip] = {
          std::async(std::launch::async, [path] { return Mix_LoadWAV(path.string().c_str()); }),
          source, loop, volume};
      return;
    }
  }
  Mix_Chunk* c = Chunk(clip);
  if (!c) return;
  int ch = ChannelFor(source);
  Mix_HaltChannel(ch);
  // SDL_mixer volumes run from 0 to 128, so 0.5 becomes 64.
  Mix_Volume(ch, static_cast<int>(volume * MIX_MAX_VOLUME));
  Mix_PlayChannel(ch, c, loop ? -1 : 0);
}

void SdlAudioDevice::Update() {
  for (auto it = loading_.begin(); it != loading_.end();) {
    if (it->second.chunk.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    Mix_Chunk* c = it->second.chunk.get();
    if (!c) log_.Write("missing sound \"" + it->first + "\": silent");
    chunks_[it->first] = c;
    Loading done = std::move(it->second);
    std::string name = it->first;
    // The entry must go before Play is called: Play would find it in loading_ and merely record
    // the request again. The name and request are copied out first because erasing destroys them.
    it = loading_.erase(it);
    if (c && done.source >= 0) Play(done.source, name, done.loop, done.volume);
  }
}

void SdlAudioDevice::Stop(int source) {
  // Cancels a pending start; the clip still finishes loading and is cached.
  for (auto& [name, l] : loading_)
    if (l.source == source) l.source = -1;
  if (!open_) return;
  auto it = channels_.find(source);
  if (it != channels_.end()) Mix_HaltChannel(it->second);
}

bool SdlAudioDevice::IsPlaying(int source) {
  if (!open_) return false;
  auto it = channels_.find(source);
  return it != channels_.end() && Mix_Playing(it->second) != 0;
}

}  // namespace velkora::backends
