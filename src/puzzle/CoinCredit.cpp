/*
 * Holds the gap between the stored balance and the one in memory.
 */
#include "puzzle/CoinCredit.h"

#include "platform/SecurePrefs.h"
#include "puzzle/GameManager.h"

namespace velkora {

void CoinCredit::Award(platform::SecurePrefs& prefs, int amount) {
  // A store without the key counts as 100, so a first award of 10 writes 110.
  prefs.SetInt("coin", prefs.GetInt("coin", 100) + amount);
  in_flight_ += amount;
}

void CoinCredit::Land() {
  GameManager::coin = GameManager::coin + in_flight_;
  in_flight_ = 0;
}

}  // namespace velkora
