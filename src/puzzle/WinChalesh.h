#pragma once

#include "engine/Component.h"
#include "platform/Obscured.h"

namespace velkora::engine {
class Animator;
class GameObject;
class Label;
class Transform;
}  // namespace velkora::engine

namespace velkora {

class AudioManager;
class Wallet;
class GameManager;

/// Challenge completion in "Chalesh": notices the win, advances the challenge counter,
/// pays 20 coins by a label that flies to the coin counter, and sends the player home.
class WinChalesh : public engine::Component {
 public:
  GameManager* _manager = nullptr;
  AudioManager* _audio = nullptr;
  Wallet* _wallet = nullptr;
  engine::GameObject* panel_win_level = nullptr;
  engine::Animator* anim_win_level = nullptr;
  engine::Label* txt_level = nullptr;
  engine::Label* txt_gift_item = nullptr;
  engine::Transform* target = nullptr;  ///< the coin counter; its animator has "answerPlass"
  bool del = false;                     ///< the reward label is in flight
  platform::Obscured<int> coin = 20;
  platform::Obscured<int> level;  ///< challenges won so far

  std::string_view TypeName() const override { return "WinChalesh"; }
  void Start() override;
  void Update() override;
  void DescribeFields(engine::FieldReport& report) const override;
  void RegisterOperations(engine::Operations& ops) override;

  void HomeGame();

 private:
  void ChaleshWin();
  void PlayAudio();
  engine::Task ActiveGift();

};

}  // namespace velkora
