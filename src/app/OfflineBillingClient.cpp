/*
 * Reports every purchase as failed, before the call returns; BuyAndConsume goes through Buy, so
 * the failure code and message are set in one place.
 */
#include "app/OfflineBillingClient.h"

namespace velkora::app {

void OfflineBillingClient::Buy(const std::string&, platform::PurchaseSuccess,
                               platform::PurchaseFailure on_failure) {
  if (on_failure) on_failure(kBillingUnavailable, "no app store on the desktop");
}

void OfflineBillingClient::BuyAndConsume(const std::string& id, platform::PurchaseSuccess s,
                                         platform::PurchaseFailure f) {
  Buy(id, std::move(s), std::move(f));
}

}  // namespace velkora::app
