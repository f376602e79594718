#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/BillingClient.h"

namespace velkora::app {

/// The desktop's stand-in for the app store. A purchase waits for the player's answer
/// on the purchase sheet the game draws (the shop's store dialog): confirming succeeds
/// with a new order, cancelling fails with the store's silent "user cancelled" code.
/// Every answer comes on a later Poll, never inside the call that asked. What was
/// bought stays owned, for this run, until it is consumed.
class OfflineBillingClient final : public platform::BillingClient {
 public:
  /// The code of a purchase the player cancelled; below 1, so the game shows nothing.
  static constexpr int kUserCancelled = -1005;

  void Buy(const std::string& product_id, platform::PurchaseSuccess on_success,
           platform::PurchaseFailure on_failure) override;
  void Consume(const std::string& purchase_token, std::function<void(bool ok)> done) override;
  void QueryOwned(platform::OwnedPurchases on_result) override;
  void Poll() override;
  std::optional<std::string> AwaitingConfirmation() const override;
  void Confirm(bool buy) override;

 private:
  struct Sheet {
    std::string product;
    platform::PurchaseSuccess on_success;
    platform::PurchaseFailure on_failure;
  };
  std::optional<Sheet> sheet_;
  std::vector<platform::Purchase> owned_;
  std::vector<std::function<void()>> due_;
  int orders_ = 0;
};

}  // namespace velkora::app
