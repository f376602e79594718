#pragma once

#include <string>

#include "engine/Component.h"

namespace velkora::engine {
class Label;
class Transform;
}  // namespace velkora::engine

namespace velkora {

class GiftTime;
class MoviTime;
class ShopCoin;
class UpdateGift;
class Wallet;

/// Every rewarded video of a scene is asked for, shown and paid here. A requester calls
/// Show and raises its own flag; a reward pays the first raised flag in the order gift
/// box, video button, update gift, puzzle screen. Gifts and the video button are paid by
/// a coin label that flies to the counter: the coins are stored when the flight starts
/// and reach the counter when it lands, so leaving mid-flight loses nothing.
class MoviTapsell : public engine::Component {
 public:
  /// What one video pays on the video button and on the puzzle screen.
  static constexpr int kVideoCoins = 25;

  UpdateGift* _up = nullptr;
  ShopCoin* _shop = nullptr;
  GiftTime* _gift = nullptr;
  MoviTime* _movi = nullptr;
  Wallet* _wallet = nullptr;
  std::string TAPSELL_KEY;
  std::string zone_Id;

  // Request flags: raised by the requesters, consumed by a reward (or by closing their gift).
  bool gif = false;
  bool mov = false;
  bool update = false;
  // Flight flags: a label is flying and pays on arrival.
  bool delgift = false;
  bool delmovi = false;
  bool update_gift = false;
  bool mov_game = false;
  /// 25 coins are paid in the next frame (the puzzle screen's video).
  bool delmov = false;

  std::string_view TypeName() const override { return "MoviTapsell"; }
  void Awake() override;
  void Update() override;
  void RegisterOperations(engine::Operations& ops) override;
  void Report(nlohmann::json& dump) const override;

  /// Asks for a video; the answer comes through the callbacks on a later frame.
  void Show();

  /// The gift box is settled (closed, or doubled by a video): its amount is stored now
  /// and its label flies. Clears `gif`, so a later reward cannot pay it again.
  void PayGift();
  /// The same for the update gift; clears `update`.
  void PayUpdate();
  /// Twice `amount`, kept within the 32-bit range.
  static int Doubled(int amount);

 private:
  void OnResponse(const std::string& zone);
  void OnRequestError(const std::string& message);
  void showBanner();
  void OnReward(const std::string& zone);
  void Alarm(std::u16string_view message);

  int movi_in_flight_ = 0;  ///< what the video button's flying label shows

  /// One frame of a label payout; true when it has landed.
  static bool Fly(engine::Label* label, const engine::Transform* target);
};

}  // namespace velkora
