#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"

namespace velkora::engine {
class Animator;
class GameObject;
class Label;
}  // namespace velkora::engine

namespace velkora {

class AudioManager;
class Wallet;

/// The coin counter, the coin shop panel and the scene's alarm label. The counter shows
/// the balance of `_wallet`.
class ShopCoin : public engine::Component {
 public:
  AudioManager* _audio = nullptr;
  Wallet* _wallet = nullptr;
  engine::GameObject* panel_shop_coin = nullptr;
  engine::Animator* anim_shop_coin = nullptr;  ///< "panelOpen" and "panelClose"
  engine::Animator* anim_alarm = nullptr;
  engine::Label* txt_alarm = nullptr;
  engine::Label* txt_coin = nullptr;

  /// The last message given to ShowAlarm, in logical order.
  std::optional<std::u16string> last_alarm;

  std::string_view TypeName() const override { return "ShopCoin"; }
  void Start() override;
  void Update() override;
  void DescribeFields(engine::FieldReport& report) const override;
  /// "alarm": the last message shown, or null.
  void Report(nlohmann::json& dump) const override;
  void RegisterOperations(engine::Operations& ops) override;

  /// Opens the shop panel, or plays its closing animation when it is open.
  void CoinShop();
  /// Shows a short message to the player (logical-order Persian; shaped here).
  void ShowAlarm(const std::u16string& message);
};

}  // namespace velkora
