#pragma once

#include <vector>

#include "platform/BillingClient.h"

namespace velkora::platform {

/// One billing call, as the driver's `billing` dump shows it.
struct BillingCall {
  std::string op;  // "buy", "buy-consume"
  std::string product;
};

/// The headless store: records every call; the driver answers the latest purchase.
/// A newer purchase replaces one still unanswered, as a store dialog would.
class HeadlessBillingClient final : public BillingClient {
 public:
  void Buy(const std::string& product_id, PurchaseSuccess on_success,
           PurchaseFailure on_failure) override;
  void BuyAndConsume(const std::string& product_id, PurchaseSuccess on_success,
                     PurchaseFailure on_failure) override;

  /// Success for the requested product; false when no purchase is pending.
  bool Succeed();
  bool Fail(int code, const std::string& info = "purchase failed");

  std::vector<BillingCall> TakeCalls();
  bool HasPending() const { return pending_; }

 private:
  void Start(const char* op, const std::string& product_id, PurchaseSuccess on_success,
             PurchaseFailure on_failure);

  std::vector<BillingCall> calls_;
  bool pending_ = false;
  std::string product_;
  PurchaseSuccess on_success_;
  PurchaseFailure on_failure_;
  int orders_ = 0;
};

}  // namespace velkora::platform
