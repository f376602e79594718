#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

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
using OwnedPurchases = std::function<void(const std::vector<Purchase>&)>;

/// The app store's in-app billing. Callbacks arrive on the main thread between frames,
/// never inside the call that asked. A bought product stays owned until it is consumed,
/// so a purchase the game did not finish handling is reported again by QueryOwned.
class BillingClient {
 public:
  virtual ~BillingClient() = default;
  /// Starts a purchase of `product_id`.
  virtual void Buy(const std::string& product_id, PurchaseSuccess on_success,
                   PurchaseFailure on_failure) = 0;
  /// Consumes an owned purchase so that its product can be bought again (coin packs).
  virtual void Consume(const std::string& purchase_token, std::function<void(bool ok)> done) = 0;
  /// The purchases owned and not yet consumed.
  virtual void QueryOwned(OwnedPurchases on_result) = 0;
  /// Runs the callbacks that are due; the engine calls it once a frame, before Update.
  virtual void Poll() {}

  /// A store whose purchase sheet the game draws itself (the desktop stand-in): the
  /// product waiting for the player's confirmation, if any.
  virtual std::optional<std::string> AwaitingConfirmation() const { return std::nullopt; }
  /// The player's answer on that sheet; the purchase's callback follows on a later Poll.
  virtual void Confirm(bool /*buy*/) {}
};

}  // namespace velkora::platform
