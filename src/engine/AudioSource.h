#pragma once

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace velkora::engine {

/// Plays one clip at a time through the backend's mixer.
class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;
  std::string_view TypeName() const override { return "AudioSource"; }

  AudioClip clip;
  bool loop = false;
  float volume = 1.0f;

  /// Plays `clip` from its start; a clip already playing on this source is cut.
  void Play();
  void Stop();
  bool isPlaying() const;

 private:
  int id_;
  bool played_ = false;
};

}  // namespace velkora::engine
