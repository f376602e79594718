#pragma once

#include <functional>
#include <string>

namespace velkora::platform {

/// What the store hands over for a successful purchase.
struct Purchase {
  std::string orderId;
  std::string purchaseToken;
  std::string payload;
  std::string packageName;
  int purchaseState = 0;
  std::string purchaseTime;
  std::string productId;
  std::string json;  // the store's raw purchase record
};

using PurchaseSuccess = std::function<void(const Purchase&)>;
using PurchaseFailure = std::function<void(int code, const std::string& info)>;

/// The app store's in-app billing. Callbacks arrive on the main thread between frames.
class BillingClient {
 public:
  virtual ~BillingClient() = default;
  /// A product bought once (non-consumable).
  virtual void Buy(const std::string& product_id, PurchaseSuccess on_success,
                   PurchaseFailure on_failure) = 0;
  /// A product consumed at once so that it can be bought again (coin packs).
  virtual void BuyAndConsume(const std::string& product_id, PurchaseSuccess on_success,
                             PurchaseFailure on_failure) = 0;
  /// Runs the callbacks that are due; the engine calls it once a frame, before Update.
  virtual void Poll() {}
};

}  // namespace velkora::platform
