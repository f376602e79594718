#pragma once

#include "engine/Component.h"

namespace velkora::engine {
class GameObject;
class Label;
}  // namespace velkora::engine

namespace velkora {

class InAppStore;

/// The purchase sheet of a store that lets the game draw it (the desktop stand-in):
/// while the billing client waits for the player's answer it shows the pack's coins
/// and price with a confirm and a cancel button.
class StoreDialog : public engine::Component {
 public:
  InAppStore* _store = nullptr;
  engine::GameObject* panel_store = nullptr;
  engine::Label* txt_coins = nullptr;
  engine::Label* txt_price = nullptr;

  std::string_view TypeName() const override { return "StoreDialog"; }
  void Update() override;
  void DescribeFields(engine::FieldReport& report) const override;
  void RegisterOperations(engine::Operations& ops) override;

  void Confirm();
  void Cancel();
};

}  // namespace velkora
