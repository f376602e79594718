#include "engine/AudioSource.h"

#include "engine/AudioDevice.h"
#include "engine/Engine.h"

namespace velkora::engine {

static int next_source_id = 1;

AudioSource::AudioSource() : id_(next_source_id++) {}

AudioSource::~AudioSource() {
  // The scene is going away with its sources; music must not outlive it.
  if (played_ && gameObject().scene().engine().audio())
    gameObject().scene().engine().audio()->Stop(id_);
}

void AudioSource::Play() {
  if (clip.empty()) return;
  played_ = true;
  engine().NoteSound(clip.name);
  if (AudioDevice* a = engine().audio()) a->Play(id_, clip.name, loop, volume);
}

void AudioSource::Stop() {
  if (AudioDevice* a = engine().audio()) a->Stop(id_);
}

bool AudioSource::isPlaying() const {
  AudioDevice* a = engine().audio();
  return a && a->IsPlaying(id_);
}

}  // namespace velkora::engine
