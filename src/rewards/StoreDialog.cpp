/*
 * Polls the billing client each frame: a product awaiting an answer opens the sheet, and none
 * closes it. The buttons send the answer back and hide the sheet at once, without waiting for the
 * next poll.
 */
#include "rewards/StoreDialog.h"

#include "engine/FieldReport.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Operations.h"
#include "engine/Services.h"
#include "platform/BillingClient.h"
#include "platform/Text.h"
#include "platform/TextShaper.h"
#include "rewards/InAppStore.h"

namespace velkora {

void StoreDialog::Update() {
  auto product = services().billing.AwaitingConfirmation();
  if (!panel_store) return;
  if (!product) {
    if (panel_store->activeSelf()) panel_store->SetActive(false);
    return;
  }
  // The labels were filled when the sheet opened, so the price is not shaped again each frame.
  if (panel_store->activeSelf()) return;
  // An id that matches no product still opens the sheet, with "?" and an empty price.
  std::string coins = "?", price;
  if (_store) {
    // Products and coins pair by index; the second bound keeps a longer product list from reading
    // past the coin table.
    for (size_t i = 0; i < _store->products.size() && i < InAppStore::kPackCoins.size(); ++i) {
      if (_store->products[i].id != *product) continue;
      coins = std::to_string(InAppStore::kPackCoins[i]);
      price = _store->products[i].price;
    }
  }
  if (txt_coins) txt_coins->set_text(coins);
  if (txt_price) txt_price->set_text(services().shaper.Shape(price));
  panel_store->SetActive(true);
}

void StoreDialog::Confirm() {
  services().billing.Confirm(true);
  if (panel_store) panel_store->SetActive(false);
}

void StoreDialog::Cancel() {
  services().billing.Confirm(false);
  if (panel_store) panel_store->SetActive(false);
}

void StoreDialog::DescribeFields(engine::FieldReport& report) const {
  report.Object("panel_store", panel_store);
  report.Label("txt_coins", txt_coins);
  report.Label("txt_price", txt_price);
}

void StoreDialog::RegisterOperations(engine::Operations& ops) {
  ops.Add("Confirm", [this] { Confirm(); });
  ops.Add("Cancel", [this] { Cancel(); });
}

}  // namespace velkora
