/*
 * Keeps a balance in memory and one in the store. Change moves both, Award raises only the stored
 * one and notes the amount under its owner, and Land moves that amount into memory.
 */
#include "rewards/Wallet.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/Keys.h"
#include "engine/DumpKey.h"
#include "engine/Services.h"
#include "platform/SecurePrefs.h"
#include "puzzle/GameManager.h"

namespace velkora {

const engine::DumpKey kCoinInFlightKey("coin_in_flight");

int Wallet::Stored() const {
  return services().prefs.Get(keys::kCoin);
}

void Wallet::Store(int coins) {
  services().prefs.Set(keys::kCoin, coins);
}

void Wallet::Load() {
  GameManager::coin = Stored();
  flights_.clear();
}

int Wallet::balance() const {
  return GameManager::coin;
}

int Wallet::in_flight() const {
  int sum = 0;
  for (const auto& [owner, coins] : flights_) sum += coins;
  return sum;
}

bool Wallet::CanAfford(int cost) const {
  return balance() >= cost;
}

bool Wallet::Spend(int cost) {
  if (!CanAfford(cost)) return false;
  Change(-cost);
  return true;
}

void Wallet::Change(int amount) {
  GameManager::coin = balance() + amount;
  // From 100 in both, an award of 10 stores 110; spending 30 then leaves 70 in memory and 80
  // stored, and landing brings memory to 80.
  Store(Stored() + amount);
}

void Wallet::Award(const engine::Component& owner, int amount) {
  Store(Stored() + amount);
  auto it = std::find_if(flights_.begin(), flights_.end(),
                         [&](const auto& f) { return f.first == &owner; });
  // A second award before landing joins the same entry, so one Land delivers both.
  if (it == flights_.end())
    flights_.emplace_back(&owner, amount);
  else
    it->second += amount;
}

void Wallet::Land(const engine::Component& owner) {
  auto it = std::find_if(flights_.begin(), flights_.end(),
                         [&](const auto& f) { return f.first == &owner; });
  // After Load the flights are gone and their coins already counted; adding them here would count
  // them twice.
  if (it == flights_.end()) return;
  GameManager::coin = balance() + it->second;
  flights_.erase(it);
}

void Wallet::Report(nlohmann::json& dump) const {
  dump["coin_in_flight"] = in_flight();
}

}  // namespace velkora
