/*
 * Keeps a small store in memory: Buy puts one purchase on the sheet, Confirm turns it into an
 * owned order or a cancellation, and Consume removes an order by its token. Answers wait in due_
 * and Poll runs them in order, so the owned list has already changed when a callback hears of it.
 */
#include "backends/desktop/OfflineBillingClient.h"

#include <algorithm>
#include <utility>

namespace velkora::app {

void OfflineBillingClient::Buy(const std::string& product_id, platform::PurchaseSuccess on_success,
                               platform::PurchaseFailure on_failure) {
  if (sheet_) Confirm(false);  // a new purchase replaces the one still on the sheet
  sheet_ = Sheet{product_id, std::move(on_success), std::move(on_failure)};
}

std::optional<std::string> OfflineBillingClient::AwaitingConfirmation() const {
  if (!sheet_) return std::nullopt;
  return sheet_->product;
}

void OfflineBillingClient::Confirm(bool buy) {
  if (!sheet_) return;
  // The sheet is emptied before either outcome, so a second Confirm finds nothing and adds no
  // second order.
  Sheet sheet = std::move(*sheet_);
  sheet_.reset();
  if (!buy) {
    if (sheet.on_failure)
      due_.push_back([f = std::move(sheet.on_failure)] { f(kUserCancelled, "cancelled"); });
    return;
  }
  platform::Purchase p;
  // Only this line counts up, so both strings share a number: first desktop-order-1 with
  // desktop-token-1.
  p.orderId = "desktop-order-" + std::to_string(++orders_);
  p.purchaseToken = "desktop-token-" + std::to_string(orders_);
  p.productId = sheet.product;
  owned_.push_back(p);
  if (sheet.on_success) due_.push_back([f = std::move(sheet.on_success), p] { f(p); });
}

void OfflineBillingClient::Consume(const std::string& token, std::function<void(bool)> done) {
  auto it = std::find_if(owned_.begin(), owned_.end(),
                         [&](const platform::Purchase& p) { return p.purchaseToken == token; });
  const bool found = it != owned_.end();
  if (found) owned_.erase(it);
  if (done) due_.push_back([done = std::move(done), found] { done(found); });
}

void OfflineBillingClient::QueryOwned(platform::OwnedPurchases on_result) {
  if (on_result)
    due_.push_back([this, f = std::move(on_result)] {
      // Read when Poll runs the answer, so a Consume made after the query already counts.
      const std::vector<platform::Purchase> snapshot = owned_;  // consumed while walked
      f(snapshot);
    });
}

void OfflineBillingClient::Poll() {
  // A callback that buys again is answered on the next Poll, not in this one.
  std::vector<std::function<void()>> now;
  now.swap(due_);
  for (auto& f : now) f();
}

}  // namespace velkora::app
