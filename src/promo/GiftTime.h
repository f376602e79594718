#pragma once

#include <vector>

#include "engine/Component.h"
#include "platform/Obscured.h"
#include "rewards/Cooldown.h"

namespace velkora::engine {
class Animator;
class Button;
class GameObject;
class Label;
class Transform;
}  // namespace velkora::engine

namespace velkora {

class AudioManager;
class MoviTapsell;

/// The daily gift: a button that opens once a day a panel of closed boxes. The player
/// picks one, it opens and shows 10 to 30 coins, and the player takes them by closing
/// the panel or doubles them with a video first.
class GiftTime : public engine::Component {
 public:
  static constexpr float kWaitSeconds = 86400;
  /// The amount for each draw of 1 to 6 (10 comes twice).
  static constexpr int kAmounts[6] = {10, 15, 20, 25, 10, 30};
  /// How long the opened box shows its amount before the video offer.
  static constexpr double kOfferDelay = 1.5;

  platform::Obscured<float> msToWait = kWaitSeconds;
  AudioManager* _audio = nullptr;
  MoviTapsell* _movi = nullptr;
  engine::Label* txt_hour = nullptr;
  engine::Label* txt_min = nullptr;
  engine::Label* txt_sec = nullptr;
  engine::Button* btn = nullptr;
  engine::GameObject* gm_time = nullptr;
  engine::GameObject* gm_movi = nullptr;
  engine::GameObject* panel_gift = nullptr;
  engine::GameObject* gm_sandogh = nullptr;
  /// The boxes; child 0 of each carries a label with its amount.
  std::vector<engine::GameObject*> gm_gift;
  engine::Animator* anim_gift = nullptr;
  engine::Transform* target = nullptr;
  /// The panel's close button, shown once a box is picked.
  engine::GameObject* gm_close = nullptr;
  /// The sprite of a box once opened (empty: the box keeps its own).
  std::string sprite_open;
  bool active = true;
  platform::Obscured<int> coin = 0;
  int position = 0;

  std::string_view TypeName() const override { return "GiftTime"; }
  void Awake() override;
  void Update() override;
  void OnPause(bool paused) override;
  void OnQuit() override;
  void DescribeFields(engine::FieldReport& report) const override;
  void RegisterOperations(engine::Operations& ops) override;
  void Report(nlohmann::json& dump) const override;

  void GiftClick();
  void GiftBox(int pos);
  void CloseGift();
  void MoviClick();
  bool IsGiftReady();
  platform::DateTime ReadTimestamp(const std::string& key, platform::DateTime fallback);
  void WriteTimestamp(const std::string& key, platform::DateTime time);
  platform::DateTime lastGiftOpen() const { return cooldown_.deadline(); }

  /// A box is picked and its amount not yet paid: it may be doubled or taken.
  bool Payable() const { return !active && !settled_; }
  /// The amount is being paid: nothing may double or pay it again.
  void Settle();
  bool settled() const { return settled_; }
  /// The picked box's amount label (what flies to the counter).
  engine::Label* AmountLabel() const;

 private:
  engine::Task ShowOffer();

  mutable Cooldown cooldown_{"lastGiftOpen", kWaitSeconds};
  bool settled_ = false;
};

}  // namespace velkora
