/*
 * Sells coin packs through the billing client and credits each order once. A purchase arrives
 * either as the answer to purchaseProduct or from the owned-purchase query in Awake, and both
 * paths meet in Settle. Settle records the order together with its coins, then has a consumable
 * pack consumed once the save is written. The order key in the preferences is what links runs: a
 * purchase that comes back after an interrupted or failed consume is recognised and only consumed
 * again.
 */
#include "rewards/InAppStore.h"

#include <nlohmann/json.hpp>

#include "engine/DumpKey.h"
#include "engine/Operations.h"
#include "engine/Services.h"
#include "menus/AudioManager.h"
#include "platform/BillingClient.h"
#include "platform/DurableWriter.h"
#include "platform/Log.h"
#include "platform/PrefsBatch.h"
#include "platform/SecurePrefs.h"
#include "rewards/ShopCoin.h"
#include "rewards/Wallet.h"

namespace velkora {

const engine::DumpKey kInAppStoreKey("InAppStore");

namespace {
constexpr int kConsumable = 0;
constexpr int kNonConsumable = 1;
}  // namespace

void InAppStore::Awake() {
  // The wallet is loaded before the query because its answer can lead to a credit.
  if (_wallet) _wallet->Load();
  services().billing.QueryOwned(Guarded(
      "owned purchases", [this](const std::vector<platform::Purchase>& list) { Owned(list); }));
}

// Codes outside 1 to 17 stay silent, and so do the five listed below; 2 shows the message, 3 does
// not. purchasedFailed logs the code in either case.
bool InAppStore::ShowsFailure(int code) {
  if (code < 1 || code > 17) return false;
  return code != 3 && code != 9 && code != 10 && code != 11 && code != 15;
}

// The index has to be valid for both the product list and the coin table, because Settle uses it
// on each; a product past the end of the shorter one counts as unknown.
std::optional<int> InAppStore::PackOf(const std::string& product_id) const {
  for (size_t i = 0; i < products.size() && i < kPackCoins.size(); ++i)
    if (products[i].id == product_id) return static_cast<int>(i);
  return std::nullopt;
}

std::string InAppStore::OrderOf(const platform::Purchase& p) {
  // The token stands in for a store that gives no order id.
  return p.orderId.empty() ? p.purchaseToken : p.orderId;
}

void InAppStore::purchaseProduct(int productIndex) {
  if (_audio) _audio->PlayAudio();
  // Kept even for an index that is then refused, so the dump shows what was last asked for.
  selectedProductIndex = productIndex;
  if (productIndex < 0 || productIndex >= static_cast<int>(products.size())) {
    services().log.Write("purchaseProduct: no pack " + std::to_string(productIndex));
    return;
  }
  const content::Product& p = products[static_cast<size_t>(productIndex)];
  if (p.type != kConsumable && p.type != kNonConsumable) return;
  // Set before Buy, so that a callback finds the request however soon it comes.
  // purchasedSuccessful credits nothing without it.
  requested_ = p.id;
  services().billing.Buy(
      p.id,
      Guarded("purchase success",
              [this](const platform::Purchase& purchase) { purchasedSuccessful(purchase); }),
      Guarded("purchase failure",
              [this](int code, const std::string& info) { purchasedFailed(code, info); }));
}

void InAppStore::purchasedSuccessful(const platform::Purchase& purchase) {
  platform::Log& log = services().log;
  if (!requested_) {
    // A repeated callback, or one nobody asked for: the owned-purchase check of the
    // next shop settles whatever the store really sold.
    const bool known = services().prefs.HasKey(kOrderKeyPrefix + OrderOf(purchase));
    log.Write("purchase success for " + purchase.productId + " (order " + OrderOf(purchase) +
              ") when nothing was requested; nothing credited" +
              (known ? ", the order was credited already" : ""));
    return;
  }
  // The request stays open after a mismatch, so the answer for the product that was asked for can
  // still be credited.
  if (purchase.productId != *requested_) {
    log.Write("purchase success for " + purchase.productId + " while " + *requested_ +
              " was requested; nothing credited");
    return;
  }
  // Cleared before settling, so a second callback for the same purchase ends in the branch above
  // that credits nothing.
  requested_.reset();
  Settle(purchase, "purchase");
}

// Reached for new and for owned purchases alike, so it has to give the same result when it sees an
// order twice. An unknown product or a missing order id and token stops it before anything is
// credited or consumed.
void InAppStore::Settle(const platform::Purchase& purchase, const char* why) {
  platform::Log& log = services().log;
  const std::string order = OrderOf(purchase);
  auto pack = PackOf(purchase.productId);
  if (!pack) {
    log.Write("you forgot to give user the product after purchase. product: " + purchase.productId);
    return;
  }
  if (order.empty()) {
    log.Write(std::string(why) + ": a purchase of " + purchase.productId +
              " without an order id or token; nothing credited");
    return;
  }
  const std::string key = kOrderKeyPrefix + order;
  if (services().prefs.HasKey(key)) {
    // Does not return here: an order credited earlier may still be waiting for its consume, which
    // is tried again below.
    log.Write(std::string(why) + ": order " + order + " was credited already");
  } else {
    {
      // The order and its coins reach the disk in one write, before the consume.
      platform::PrefsBatch batch(services().prefs);
      services().prefs.SetBool(key, true);
      Credit(*pack);
    }
    ++credited_;
    log.Write(std::string(why) + ": order " + order + " credited " +
              std::to_string(kPackCoins[static_cast<size_t>(*pack)]) + " coins");
  }
  // A pack of the other type stays owned and can come back with each query; its order key keeps it
  // from being credited again.
  if (products[static_cast<size_t>(*pack)].type != kConsumable) return;
  StartCoroutine(ConsumeWhenStored(purchase.purchaseToken, order));
}

// Token and order are taken by value because the coroutine can outlive the purchase that Settle
// was given.
engine::Task InAppStore::ConsumeWhenStored(std::string token, std::string order) {
  // The window's game saves on a writer thread; wait for it without holding a frame. A
  // scene that ends first leaves the purchase owned, and the next shop consumes it.
  if (platform::DurableWriter* writer = platform::DurableWriter::installed()) {
    // Read after the batch has closed, so waiting for this ticket covers the write that holds the
    // credit. Consuming earlier could leave a purchase that is gone from the store with no coins
    // saved for it.
    const uint64_t ticket = writer->last_ticket();
    engine::WaitUntil stored([writer, ticket] { return writer->Written(ticket); });
    co_await stored;
  }
  services().billing.Consume(
      token, Guarded("consume", [&log = services().log, order](bool ok) {
        // No retry is started here. The purchase stays owned, so a later Awake gets it from the
        // query and Settle goes straight to the consume.
        if (!ok) log.Write("consume of order " + order + " failed; it is tried again later");
      }));
}

void InAppStore::Owned(const std::vector<platform::Purchase>& purchases) {
  // A copy: consuming may change the client's own list while this walks it.
  const std::vector<platform::Purchase> list = purchases;
  for (const platform::Purchase& p : list) Settle(p, "owned purchase");
}

// Maps the pack's position to its method; the amount comes from kPackCoins, not from the number in
// the method's name. A new pack needs a case here as well as a table entry, since the default
// credits nothing although Settle has already marked the order.
void InAppStore::Credit(int pack) {
  switch (pack) {
    case 0:
      AddCoin_2000(kPackCoins[0]);
      break;
    case 1:
      AddCoin_5000(kPackCoins[1]);
      break;
    case 2:
      AddCoin_10000(kPackCoins[2]);
      break;
    case 3:
      AddCoin_20000(kPackCoins[3]);
      break;
    case 4:
      AddCoin_50000(kPackCoins[4]);
      break;
    default:
      break;
  }
}

namespace {
// The one place where coins reach the wallet; the five AddCoin methods differ only in name.
void Pay(Wallet* wallet, ShopCoin* shop, int coins) {
  if (wallet) wallet->Change(coins);
  if (shop) shop->ShowAlarm(u"خرید سکه با موفقیت انجام شد");
}
}  // namespace

void InAppStore::AddCoin_2000(int coin2000) {
  Pay(_wallet, _shop, coin2000);
}
void InAppStore::AddCoin_5000(int coin5000) {
  Pay(_wallet, _shop, coin5000);
}
void InAppStore::AddCoin_10000(int coin10000) {
  Pay(_wallet, _shop, coin10000);
}
void InAppStore::AddCoin_20000(int coin20000) {
  Pay(_wallet, _shop, coin20000);
}
void InAppStore::AddCoin_50000(int coin50000) {
  Pay(_wallet, _shop, coin50000);
}

void InAppStore::purchasedFailed(int errorCode, const std::string& info) {
  // Ends the request whatever the code, so a success that arrives afterwards is logged and left to
  // the owned-purchase query.
  requested_.reset();
  services().log.Write("purchase failed: code " + std::to_string(errorCode) + " " + info);
  if (ShowsFailure(errorCode) && _shop) _shop->ShowAlarm(u"خرید انجام نشد");
}

void InAppStore::RegisterOperations(engine::Operations& ops) {
  ops.Add("purchaseProduct", engine::Operations::Handler([this](const std::string& arg) {
            // The argument arrives as text, and purchaseProduct checks the range of the parsed
            // index itself.
            purchaseProduct(engine::Operations::IntArgument(arg));
          }));
}

void InAppStore::Report(nlohmann::json& dump) const {
  // "requested" is null unless a purchase is waiting for its answer, and "credited" counts the
  // orders this component credited itself, not those found already marked.
  dump[kInAppStoreKey.name()] = {{"selectedProductIndex", selectedProductIndex},
                                 {"requested", requested_ ? nlohmann::json(*requested_) : nullptr},
                                 {"credited", credited_}};
}

}  // namespace velkora
