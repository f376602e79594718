#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "platform/DateTime.h"
#include "platform/Obscured.h"
#include "rewards/Cooldown.h"

namespace velkora::engine {
class Button;
class GameObject;
class Label;
}  // namespace velkora::engine

namespace velkora {

class AudioManager;
class ShopCoin;

/// The challenge button: open once the first season is finished, then once a day
/// (the day starts when a challenge is opened, solved or not), for at most 600
/// challenges. While it cools down it shows the time left; a tap loads "Chalesh" at
/// the next challenge.
class ChaleshTime : public engine::Component {
 public:
  static constexpr float kWaitSeconds = 86400;
  static constexpr int kMaxChallenges = 600;
  /// Main levels solved before the challenge opens: the first season.
  static constexpr int kFirstSeason = 10;

  /// One-shot request, shared across scenes: show the wait overlay on the next frame of
  /// a scene that has a ChaleshTime. Stays raised until such a scene consumes it.
  static bool wait;

  platform::Obscured<float> msToWait = kWaitSeconds;
  AudioManager* _audio = nullptr;
  ShopCoin* _shop = nullptr;
  engine::Label* txt_hour = nullptr;
  engine::Label* txt_min = nullptr;
  engine::Label* txt_sec = nullptr;
  engine::Button* btn = nullptr;
  engine::GameObject* gm_time = nullptr;
  engine::GameObject* panel_wait = nullptr;
  /// Shown while the first season is unfinished, so the player sees why a tap only
  /// gives a message.
  engine::GameObject* gm_lock = nullptr;
  /// Shown once every challenge is solved: the button is shut for good.
  engine::GameObject* gm_done = nullptr;
  platform::Obscured<int> level;  ///< challenges solved, read when created

  std::string_view TypeName() const override { return "ChaleshTime"; }
  void Awake() override;
  void Update() override;
  void OnPause(bool paused) override;
  void OnQuit() override;
  void DescribeFields(engine::FieldReport& report) const override;
  void RegisterOperations(engine::Operations& ops) override;
  void Report(nlohmann::json& dump) const override;

  void ChaleshClick();
  /// Ready exactly when the deadline has passed; hides the countdown then.
  bool IsChaleshReady();
  platform::DateTime ReadTimestamp(const std::string& key, platform::DateTime fallback);
  void WriteTimestamp(const std::string& key, platform::DateTime time);
  /// The cooldown deadline.
  platform::DateTime lastChaleshOpen() const { return cooldown_.deadline(); }

 private:
  bool FirstSeasonDone();
  void SetInteractable(bool on);

  mutable Cooldown cooldown_{"lastChaleshOpen", kWaitSeconds};
};

}  // namespace velkora
