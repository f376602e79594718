/*
 * Keeps three saved switches (sound, music, night look) in step with their icons, the music source
 * and the screen's look. Start reads them from the preferences and applies them; each toggle
 * handler flips its flag, updates the icon and saves. Every tap handler calls PlayAudio first, so
 * the click follows the sound setting as it stood before the tap.
 */
#include "menus/AudioManager.h"

#include "content/Keys.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/FieldReport.h"
#include "engine/Image.h"
#include "engine/Services.h"
#include "platform/SecurePrefs.h"

namespace velkora {

void AudioManager::Start() {
  auto& prefs = services().prefs;
  audio = prefs.Get(keys::kAudio);
  music = prefs.Get(keys::kMusic);
  night = prefs.Get(keys::kNight);
  if (img_night) img_night->set_sprite(night_sprite[night ? 1 : 0]);
  if (use_look) use_look(night);
  // The sound and music icon pairs hold the "on" picture at index 0, so the flag picks in the
  // opposite sense to the night pair.
  if (img_audio) img_audio->set_sprite(audio_sprite[audio ? 0 : 1]);
  if (img_music) img_music->set_sprite(music_sprite[music ? 0 : 1]);
  if (music) PlayMusic();
}

void AudioManager::PlayAudio() {
  if (!audio || !audio_source) return;
  audio_source->clip = audio_clip;
  audio_source->Play();
}

void AudioManager::PlayMusic() {
  if (!music_source) return;
  if (music) {
    music_source->clip = music_clip;
    music_source->Play();
  } else {
    music_source->Stop();
  }
}

void AudioManager::BtnAudio() {
  PlayAudio();  // under the old setting: switching off still clicks, switching on is silent
  audio = !audio;
  if (img_audio) img_audio->set_sprite(audio_sprite[audio ? 0 : 1]);
  services().prefs.Set(keys::kAudio, audio);
}

void AudioManager::BtnMusic() {
  PlayAudio();
  music = !music;
  if (img_music) img_music->set_sprite(music_sprite[music ? 0 : 1]);
  services().prefs.Set(keys::kMusic, music);
  // Must come after the flip: PlayMusic reads the flag to choose between starting and stopping.
  PlayMusic();
}

void AudioManager::BtnNight() {
  PlayAudio();
  night = !night;
  if (img_night) img_night->set_sprite(night_sprite[night ? 1 : 0]);
  services().prefs.Set(keys::kNight, night);
  if (use_look) use_look(night);
}

void AudioManager::Seting() {
  PlayAudio();
  if (!seting_bar) {
    // Without a bar there is nothing to animate, but the open flag still toggles.
    seting = !seting;
    return;
  }
  if (seting) {
    seting_bar->Play("setingBarClose");
    seting = false;
  } else {
    seting_bar->set_enabled(true);
    seting_bar->Play("setingBarOpen");
    seting = true;
  }
}

void AudioManager::DescribeFields(engine::FieldReport& report) const {
  report.Animator("seting_bar", seting_bar);
}

void AudioManager::RegisterOperations(engine::Operations& ops) {
  ops.Add("PlayAudio", [this] { PlayAudio(); });
  ops.Add("PlayMusic", [this] { PlayMusic(); });
  ops.Add("BtnAudio", [this] { BtnAudio(); });
  ops.Add("BtnMusic", [this] { BtnMusic(); });
  ops.Add("BtnNight", [this] { BtnNight(); });
  ops.Add("Seting", [this] { Seting(); });
}

}  // namespace velkora
