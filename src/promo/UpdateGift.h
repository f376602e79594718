#pragma once

#include "engine/Component.h"

namespace velkora::engine {
class Animator;
class Label;
class Transform;
}  // namespace velkora::engine

namespace velkora {

class AudioManager;
class MoviTapsell;
class ShopCoin;

/// A one-time gift for a player who comes back after the update: a panel with 100
/// coins, doubled by a video. It is handled ("update_gift" 2) in the same write as its
/// coins, so quitting with the panel open brings it back next time.
class UpdateGift : public engine::Component {
 public:
  static constexpr int kHandled = 2;

  AudioManager* _audio = nullptr;
  ShopCoin* _shop = nullptr;
  MoviTapsell* _movi = nullptr;
  engine::Label* txt_update = nullptr;
  engine::Animator* anim_gift = nullptr;
  engine::Transform* target = nullptr;
  int coin = 100;

  std::string_view TypeName() const override { return "UpdateGift"; }
  void Start() override;
  void DescribeFields(engine::FieldReport& report) const override;
  void RegisterOperations(engine::Operations& ops) override;
  void Report(nlohmann::json& dump) const override;

  void CloseGift();
  void MoviClick();

  /// The panel is open and its gift not yet paid.
  bool Payable() const { return open_ && !settled_; }
  /// The gift is being paid: marks it handled (the caller batches this with the coins).
  void Settle();
  /// The video doubled the gift.
  void Double();

 private:
  bool open_ = false;
  bool settled_ = false;
};

}  // namespace velkora
