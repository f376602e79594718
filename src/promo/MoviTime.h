#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "platform/Obscured.h"
#include "rewards/Cooldown.h"

namespace velkora::engine {
class Button;
class GameObject;
class Label;
class Transform;
}  // namespace velkora::engine

namespace velkora {

class AudioManager;
class MoviTapsell;
class ShopCoin;

/// The menu's video button: a video for 25 coins, which fly to the counter. Each reward
/// uses one of the day's videos ("count_movi"); when none is left the button locks for a
/// day with its countdown, and the videos come back once the day is over.
class MoviTime : public engine::Component {
 public:
  static constexpr float kWaitSeconds = 86400;
  /// Videos a day.
  static constexpr int kVideosPerDay = 5;

  MoviTapsell* _movi = nullptr;
  platform::Obscured<float> msToWait = kWaitSeconds;
  AudioManager* _audio = nullptr;
  ShopCoin* _shop = nullptr;
  engine::Label* txt_hour = nullptr;
  engine::Label* txt_min = nullptr;
  engine::Label* txt_sec = nullptr;
  /// The videos left today.
  engine::Label* txt_count = nullptr;
  /// The reward label that flies to `target`.
  engine::Label* txt_coin = nullptr;
  engine::Button* btn = nullptr;
  engine::GameObject* gm_time = nullptr;
  engine::Transform* target = nullptr;

  std::string_view TypeName() const override { return "MoviTime"; }
  void Awake() override;
  void Update() override;
  void OnPause(bool paused) override;
  void OnQuit() override;
  void DescribeFields(engine::FieldReport& report) const override;
  void RegisterOperations(engine::Operations& ops) override;
  void Report(nlohmann::json& dump) const override;

  void MoviClick();
  /// After a video was used up: with none left today, the button locks for a day.
  void OpenMovi();
  /// Ready once the deadline has passed; the day's videos come back then.
  bool IsMoviReady();
  platform::DateTime lastMoviOpen() const { return cooldown_.deadline(); }

  /// A reward of this button: one video of the day is used (the caller batches it with
  /// the coins), and the label starts from its place in the button showing `amount`.
  void UseVideo();
  void ShowReward(int amount, bool restart);
  int count() const { return count_; }

 private:
  bool Locked();
  void SetCount(int count);

  mutable Cooldown cooldown_{"lastMoviOpen", kWaitSeconds};
  platform::Obscured<int> count_ = kVideosPerDay;
  engine::Vec2 label_home_{};
};

}  // namespace velkora
