#pragma once

#include <functional>
#include <vector>

#include "platform/BillingClient.h"

namespace velkora::app {

/// The desktop's billing client until the local store dialog exists: every purchase
/// fails with the store's "billing unavailable" code, which the game shows as a
/// failed purchase, on the next Poll (never inside the call that asked).
class OfflineBillingClient final : public platform::BillingClient {
 public:
  static constexpr int kBillingUnavailable = 3;
  void Buy(const std::string& product_id, platform::PurchaseSuccess on_success,
           platform::PurchaseFailure on_failure) override;
  void BuyAndConsume(const std::string& product_id, platform::PurchaseSuccess on_success,
                     platform::PurchaseFailure on_failure) override;
  void Poll() override;

 private:
  std::vector<std::function<void()>> due_;
};

}  // namespace velkora::app
