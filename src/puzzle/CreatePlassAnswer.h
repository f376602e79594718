#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "platform/Obscured.h"

namespace velkora::engine {
class Animator;
class Image;
class Label;
class Transform;
}  // namespace velkora::engine

namespace velkora {

class AudioManager;
class Wallet;
class GameManager;

/// The bonus-word panel's content: the numbered list of every bonus word found, the
/// progress toward the next gift, and the gift of 10 coins per ten words.
class CreatePlassAnswer : public engine::Component {
 public:
  engine::Template prifab;  ///< one list entry (a text label)
  GameManager* _manager = nullptr;
  AudioManager* _audio = nullptr;
  Wallet* _wallet = nullptr;
  engine::Image* img_gift_plass = nullptr;
  engine::Label* txt_gift_plass = nullptr;
  engine::Label* txt_gift_item = nullptr;  ///< the reward label that flies to the coin counter
  engine::Animator* btn_gift_plass = nullptr;
  std::vector<engine::GameObject*> gm;
  engine::Transform* target = nullptr;  ///< the coin counter; its animator has "answerPlass"
  bool del = false;                     ///< the reward label is in flight
  int lenght = 0;                       ///< bonus words found at the last refresh
  platform::Obscured<int> coin = 10;
  platform::Obscured<int> item_plass;  ///< bonus words at which the next gift opens

  std::string_view TypeName() const override { return "CreatePlassAnswer"; }
  void Update() override;
  void DescribeFields(engine::FieldReport& report) const override;
  void RegisterOperations(engine::Operations& ops) override;

  /// Rebuilds the list and the progress from GameManager::save_answerplass.
  void GetLength();
  /// Claims the gift once enough bonus words are found.
  void BtnGiftPlass();

 private:
};

}  // namespace velkora
