#pragma once

#include <utility>
#include <vector>

#include "engine/Component.h"

namespace velkora {

/// Every change of the coin balance goes through the scene's wallet. The balance in
/// memory (`GameManager::coin`, what the counter shows) lags the stored one by the credits
/// still flying to the counter, so every change is written from the stored balance: a
/// spend or a purchase during a flight keeps the coins of that flight.
class Wallet : public engine::Component {
 public:
  std::string_view TypeName() const override { return "Wallet"; }
  void Report(nlohmann::json& dump) const override;

  /// The balance in memory becomes the stored one; labels still flying belong to a scene
  /// that is gone, and the store already holds their coins.
  void Load();

  /// The balance the counter shows.
  int balance() const;
  /// Coins already stored whose labels have not landed yet.
  int in_flight() const;

  /// Whether the counter shows at least `cost`.
  bool CanAfford(int cost) const;
  /// A spend: false, and nothing changes, when the counter shows less than `cost`.
  bool Spend(int cost);
  /// An immediate change (purchases, video payouts): memory and store at once.
  void Change(int amount);
  /// A credit on landing, awarded by `owner`: the store gets it now, the balance when
  /// `owner`'s label lands.
  void Award(const engine::Component& owner, int amount);
  /// `owner`'s label has landed: every coin it has in flight reaches the balance.
  void Land(const engine::Component& owner);

 private:
  int Stored() const;
  void Store(int coins);

  std::vector<std::pair<const engine::Component*, int>> flights_;
};

}  // namespace velkora
