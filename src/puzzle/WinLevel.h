#pragma once

#include <vector>

#include "engine/Component.h"
#include "platform/Obscured.h"

namespace velkora::engine {
class Animator;
class GameObject;
class Image;
class Label;
class Transform;
}  // namespace velkora::engine

namespace velkora {

class AudioManager;
class Wallet;
class GameManager;
class InstantiateItem;

/// Level completion in "Game": notices the win, advances the saved progress, runs the
/// milestone gift and the scene's navigation (next level, home, back key, help pages).
class WinLevel : public engine::Component {
 public:
  static constexpr int kGiftCap = 200;
  static constexpr int kMilestoneStep = 10;

  GameManager* _manager = nullptr;
  AudioManager* _audio = nullptr;
  Wallet* _wallet = nullptr;
  InstantiateItem* _item = nullptr;
  engine::GameObject* panel_win_level = nullptr;
  engine::GameObject* panel_help = nullptr;
  engine::Animator* anim_win_level = nullptr;
  engine::Image* img_gift_level = nullptr;
  engine::Label* txt_gift_level = nullptr;
  engine::Label* txt_gift_item = nullptr;
  engine::Label* txt_level = nullptr;
  engine::Label* txt_coin_gift = nullptr;
  /// The next button's text: "the next level", or after the last level the way home to
  /// the challenges.
  engine::Label* txt_next = nullptr;
  engine::Animator* btn_gift_level = nullptr;
  engine::Transform* target = nullptr;  ///< the coin counter; its animator has "answerPlass"
  std::vector<engine::GameObject*> help;
  bool del = false;                  ///< the reward label is in flight
  bool next = true;                  ///< the next-level button may still act
  int lenght = 0;                    ///< the saved progress level as the bar last showed it
  platform::Obscured<int> coin = 0;  ///< amount of the next milestone gift
  platform::Obscured<int> level_plass;
  platform::Obscured<int> level;

  std::string_view TypeName() const override { return "WinLevel"; }
  void Start() override;
  void Update() override;
  void DescribeFields(engine::FieldReport& report) const override;
  void RegisterOperations(engine::Operations& ops) override;

  /// Refreshes the milestone bar, its text and the gift button.
  void PointLevel();
  void BtnGiftLevel();
  void NextLevel();
  /// The level just won is the game's last.
  bool IsLastLevel() const;
  void HomeGame();
  /// Shows help page `count`; page 0 also closes the help panel.
  void CloseHelp(int count);

 private:
  void LevelWin();
  void PlayAudio();
  int GiftAmount() const;

};

}  // namespace velkora
