#include "backends/desktop/OfflineBillingClient.h"

#include <utility>

namespace velkora::app {

void OfflineBillingClient::Buy(const std::string&, platform::PurchaseSuccess,
                               platform::PurchaseFailure on_failure) {
  if (!on_failure) return;
  due_.push_back([on_failure = std::move(on_failure)] {
    on_failure(kBillingUnavailable, "no app store on the desktop");
  });
}

void OfflineBillingClient::BuyAndConsume(const std::string& id, platform::PurchaseSuccess s,
                                         platform::PurchaseFailure f) {
  Buy(id, std::move(s), std::move(f));
}

void OfflineBillingClient::Poll() {
  // A callback that buys again is answered on the next Poll, not in this one.
  std::vector<std::function<void()>> now;
  now.swap(due_);
  for (auto& f : now) f();
}

}  // namespace velkora::app
