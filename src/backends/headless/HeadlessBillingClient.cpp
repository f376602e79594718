/*
 * Plays a store whose answers come from the driver. Buy only stores its callbacks, and Succeed or
 * Fail calls them straight away; Consume and QueryOwned put their answers in due_, which Poll
 * runs. Purchases enter owned_ through Succeed or AddOwned and leave it when their token is
 * consumed.
 */
#include "backends/headless/HeadlessBillingClient.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace velkora::platform {

Purchase HeadlessBillingClient::Make(const std::string& product, const std::string& order) {
  Purchase p;
  p.orderId = order;
  // The token follows from the order id: order "A1" gives "token-A1", which is what Consume
  // searches for.
  p.purchaseToken = "token-" + order;
  p.productId = product;
  p.purchaseState = 0;
  p.json = nlohmann::json{{"orderId", order}, {"productId", product}, {"purchaseState", 0}}.dump();
  return p;
}

void HeadlessBillingClient::Buy(const std::string& product_id, PurchaseSuccess on_success,
                                PurchaseFailure on_failure) {
  calls_.push_back({"buy", product_id});
  pending_ = true;
  product_ = product_id;
  on_success_ = std::move(on_success);
  on_failure_ = std::move(on_failure);
}

void HeadlessBillingClient::Consume(const std::string& token, std::function<void(bool)> done) {
  calls_.push_back({"consume", token});
  auto it = std::find_if(owned_.begin(), owned_.end(),
                         [&](const Purchase& p) { return p.purchaseToken == token; });
  // Ownership changes at once, but the caller hears of it only at the next Poll. An unknown token
  // reports false.
  const bool found = it != owned_.end();
  if (found) owned_.erase(it);
  if (done) due_.push_back([done = std::move(done), found] { done(found); });
}

void HeadlessBillingClient::QueryOwned(OwnedPurchases on_result) {
  calls_.push_back({"query", ""});
  // The answer is a copy: the asker consumes from the list while it walks it.
  if (on_result)
    due_.push_back([this, on_result = std::move(on_result)] {
      // The list is copied when the query is answered, not when it is asked, so changes made in
      // between show up.
      const std::vector<Purchase> snapshot = owned_;
      on_result(snapshot);
    });
}

void HeadlessBillingClient::Poll() {
  std::vector<std::function<void()>> now;
  // Swapping first makes answers queued by a running callback wait for the next Poll, instead of
  // growing the vector being walked.
  now.swap(due_);
  for (auto& f : now) f();
}

bool HeadlessBillingClient::Succeed(const std::string& product, const std::string& order) {
  if (!on_success_) return false;
  pending_ = false;
  // With both arguments empty, the first sale is product_ under "headless-order-1"; orders_ grows
  // only when no order is given.
  Purchase p = Make(product.empty() ? product_ : product,
                    order.empty() ? "headless-order-" + std::to_string(++orders_) : order);
  // The store owns what it sold until the game consumes it (once per order).
  if (std::none_of(owned_.begin(), owned_.end(),
                   [&](const Purchase& o) { return o.orderId == p.orderId; }))
    owned_.push_back(p);
  PurchaseSuccess cb = on_success_;  // kept: a repeated callback goes to the same place
  cb(p);
  return true;
}

bool HeadlessBillingClient::Fail(int code, const std::string& info) {
  if (!pending_) return false;
  // Cleared before the callback runs, so a Buy made inside it stays pending.
  pending_ = false;
  PurchaseFailure cb = on_failure_;
  if (cb) cb(code, info);
  return true;
}

void HeadlessBillingClient::AddOwned(const std::string& product, const std::string& order) {
  owned_.push_back(Make(product, order));
}

std::vector<BillingCall> HeadlessBillingClient::TakeCalls() {
  std::vector<BillingCall> out;
  out.swap(calls_);
  return out;
}

}  // namespace velkora::platform
