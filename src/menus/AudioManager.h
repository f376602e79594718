#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace velkora::engine {
class Animator;
class AudioSource;
class Image;
}  // namespace velkora::engine

namespace velkora {

/// The settings of the settings bar (sound, music, the night look), the background music
/// and the button click, with the bar and its toggles.
class AudioManager : public engine::Component {
 public:
  engine::Animator* seting_bar = nullptr;  ///< states "setingBarOpen" and "setingBarClose"
  engine::AudioSource* audio_source = nullptr;
  engine::AudioSource* music_source = nullptr;
  engine::AudioClip audio_clip;  ///< the click
  engine::AudioClip music_clip;
  std::array<std::string, 2> audio_sprite;  ///< sound on, sound off
  std::array<std::string, 2> music_sprite;  ///< music on, music off
  engine::Image* img_audio = nullptr;
  engine::Image* img_music = nullptr;
  std::array<std::string, 2> night_sprite;  ///< shows the night look's switch: to night, to day
  engine::Image* img_night = nullptr;
  /// Puts the chosen look on the screen (the scene sets it; called at start and on a switch).
  std::function<void(bool night)> use_look;
  bool night = false;
  bool music = true;
  bool audio = true;
  bool seting = false;  ///< the settings bar is open

  std::string_view TypeName() const override { return "AudioManager"; }
  void Start() override;
  void DescribeFields(engine::FieldReport& report) const override;
  void RegisterOperations(engine::Operations& ops) override;

  /// The button click, when sound is on.
  void PlayAudio();
  /// Starts the music from its beginning when music is on; stops it otherwise.
  void PlayMusic();
  void BtnAudio();
  void BtnMusic();
  /// Switches between the light and the night look, at once and for good.
  void BtnNight();
  void Seting();
};

}  // namespace velkora
