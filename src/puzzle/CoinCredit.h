#pragma once

namespace velkora::platform {
class SecurePrefs;
}

namespace velkora {

/// A credit on landing: the store gets the coins when they are awarded, the balance in
/// memory (`GameManager::coin`) when their label lands. Awards count from the stored
/// balance and landings bring in every coin still in flight, so a claim made while an
/// earlier label flies neither loses nor doubles coins.
class CoinCredit {
 public:
  void Award(platform::SecurePrefs& prefs, int amount);
  /// The label has landed: the memory balance catches up with the store.
  void Land();
  int in_flight() const { return in_flight_; }

 private:
  int in_flight_ = 0;
};

}  // namespace velkora
