#include "backends/headless/HeadlessBillingClient.h"

#include <nlohmann/json.hpp>

namespace velkora::platform {

void HeadlessBillingClient::Start(const char* op, const std::string& product_id,
                                  PurchaseSuccess on_success, PurchaseFailure on_failure) {
  calls_.push_back({op, product_id});
  pending_ = true;
  product_ = product_id;
  on_success_ = std::move(on_success);
  on_failure_ = std::move(on_failure);
}

void HeadlessBillingClient::Buy(const std::string& product_id, PurchaseSuccess on_success,
                                PurchaseFailure on_failure) {
  Start("buy", product_id, std::move(on_success), std::move(on_failure));
}

void HeadlessBillingClient::BuyAndConsume(const std::string& product_id, PurchaseSuccess on_success,
                                          PurchaseFailure on_failure) {
  Start("buy-consume", product_id, std::move(on_success), std::move(on_failure));
}

bool HeadlessBillingClient::Succeed() {
  if (!pending_) return false;
  pending_ = false;
  Purchase p;
  p.orderId = "headless-order-" + std::to_string(++orders_);
  p.purchaseToken = "headless-token-" + std::to_string(orders_);
  p.productId = product_;
  p.purchaseState = 0;
  p.json =
      nlohmann::json{{"orderId", p.orderId}, {"productId", product_}, {"purchaseState", 0}}.dump();
  auto cb = std::move(on_success_);
  if (cb) cb(p);
  return true;
}

bool HeadlessBillingClient::Fail(int code, const std::string& info) {
  if (!pending_) return false;
  pending_ = false;
  auto cb = std::move(on_failure_);
  if (cb) cb(code, info);
  return true;
}

std::vector<BillingCall> HeadlessBillingClient::TakeCalls() {
  std::vector<BillingCall> out;
  out.swap(calls_);
  return out;
}

}  // namespace velkora::platform
