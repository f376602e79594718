#pragma once

#include <vector>

#include "platform/BillingClient.h"

namespace velkora::platform {

/// One billing call, as the driver's `billing` dump shows it.
struct BillingCall {
  std::string op;       // "buy", "consume", "query"
  std::string product;  // buy: the product; consume: the purchase token
};

/// The headless store: records every call; the driver answers the latest purchase.
/// A newer purchase replaces one still unanswered, as a store dialog would. Bought
/// products stay owned until consumed; owned purchases can also be scripted. Owned
/// queries are answered on the next Poll.
class HeadlessBillingClient final : public BillingClient {
 public:
  void Buy(const std::string& product_id, PurchaseSuccess on_success,
           PurchaseFailure on_failure) override;
  void Consume(const std::string& purchase_token, std::function<void(bool ok)> done) override;
  void QueryOwned(OwnedPurchases on_result) override;
  void Poll() override;

  /// Success for `product` (default: the pending one) with `order` (default: a new
  /// order). Without a pending purchase it goes to the last purchase's callbacks, as a
  /// repeated or stray store callback would; false when no purchase was ever made.
  bool Succeed(const std::string& product = "", const std::string& order = "");
  bool Fail(int code, const std::string& info = "purchase failed");
  /// A purchase the store reports as owned and not consumed.
  void AddOwned(const std::string& product, const std::string& order);

  std::vector<BillingCall> TakeCalls();
  bool HasPending() const { return pending_; }
  const std::vector<Purchase>& owned() const { return owned_; }

 private:
  static Purchase Make(const std::string& product, const std::string& order);

  std::vector<BillingCall> calls_;
  bool pending_ = false;
  std::string product_;
  PurchaseSuccess on_success_;
  PurchaseFailure on_failure_;
  int orders_ = 0;
  std::vector<Purchase> owned_;
  std::vector<std::function<void()>> due_;
};

}  // namespace velkora::platform
