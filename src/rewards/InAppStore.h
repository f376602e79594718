#pragma once

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/Product.h"
#include "engine/Component.h"

namespace velkora::platform {
struct Purchase;
}

namespace velkora {

class AudioManager;
class ShopCoin;
class Wallet;

/// The coin packs: a pack button asks the store for its product; a success credits the
/// coins of the product that was bought, once per order, and then consumes it.
///
/// Each credited order is recorded in the tamper-resistant store in the same write as
/// its coins, and the purchase is consumed only once that write is on disk. When it is
/// created, the shop asks the store for purchases still owned: one whose order is not
/// recorded (the app died before crediting it, or its success came after its scene had
/// ended) is credited then; every recorded one is consumed. A success for a product
/// other than the one requested, or when nothing was requested, credits nothing now and
/// is logged; the store still owns it, so the next owned-purchase check settles it by
/// the product the store says was bought.
class InAppStore : public engine::Component {
 public:
  /// Coins per pack index.
  static constexpr std::array<int, 5> kPackCoins = {420, 1280, 2700, 5800, 7000};
  static constexpr const char* kOrderKeyPrefix = "order:";

  std::vector<content::Product> products;
  int selectedProductIndex = 0;
  AudioManager* _audio = nullptr;
  ShopCoin* _shop = nullptr;
  Wallet* _wallet = nullptr;

  std::string_view TypeName() const override { return "InAppStore"; }
  void Awake() override;
  void RegisterOperations(engine::Operations& ops) override;
  void Report(nlohmann::json& dump) const override;

  /// A pack button: buys pack `productIndex` (0 to 4).
  void purchaseProduct(int productIndex);
  void purchasedSuccessful(const platform::Purchase& purchase);
  void purchasedFailed(int errorCode, const std::string& info);

  void AddCoin_2000(int coin2000);
  void AddCoin_5000(int coin5000);
  void AddCoin_10000(int coin10000);
  void AddCoin_20000(int coin20000);
  void AddCoin_50000(int coin50000);

  /// Whether a failure code is shown to the player.
  static bool ShowsFailure(int errorCode);

 private:
  void Owned(const std::vector<platform::Purchase>& purchases);
  /// Credits `purchase` by its own product unless its order is recorded, then consumes
  /// it when its product is consumable. `why` names the road it came by, for the log.
  void Settle(const platform::Purchase& purchase, const char* why);
  /// The pack index of a product id, if it is one of ours.
  std::optional<int> PackOf(const std::string& product_id) const;
  static std::string OrderOf(const platform::Purchase& purchase);
  void Credit(int pack);
  /// Consumes once every save queued so far is on the disk: a consumed purchase whose
  /// coins were lost in a crash could never be credited again.
  engine::Task ConsumeWhenStored(std::string token, std::string order);

  std::optional<std::string> requested_;  ///< the product of the purchase under way
  int credited_ = 0;                      ///< orders credited by this object
};

}  // namespace velkora
