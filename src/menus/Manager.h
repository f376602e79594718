#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "platform/Obscured.h"

namespace velkora::engine {
class Animator;
class GameObject;
class Label;
}  // namespace velkora::engine

namespace velkora {

class AudioManager;
class BannerTabligh;

/// The main menu: the next level's number, play, the level map, the About panel, the
/// channel and store links, quitting, and the version check that may show the update
/// button.
class Manager : public engine::Component {
 public:
  static constexpr std::string_view kVersionPath = "/exploration/Velkora/GetVersion.php";
  static constexpr std::string_view kStorePackage = "com.farsitel.bazaar";

  /// `service_base` is the scheme and host of the game's web service.
  explicit Manager(std::string_view service_base);

  std::string url;          ///< the version endpoint
  std::string PackageName;  ///< the game's Android application identifier
  AudioManager* _audio = nullptr;
  engine::Label* txt_level = nullptr;
  engine::GameObject* panel_about = nullptr;
  engine::GameObject* panel_wait = nullptr;
  engine::GameObject* btn_update = nullptr;  ///< hidden until a newer version is reported
  /// Every level solved: the next level's number gives way to a message that points to
  /// the challenges (Play still opens the last level).
  engine::GameObject* gm_next = nullptr;
  engine::GameObject* gm_finished = nullptr;
  engine::Animator* anim_about = nullptr;    ///< "panelOpen", "panelClose"
  std::string telegram;
  int version = 0;  ///< this build's version number
  platform::Obscured<int> level;
  /// The store app's details link up to the value of its "id" query key.
  std::string bazaar_details = "bazaar://details?id=";

  /// The store promo that the service may open, asked once per run after the version
  /// check (a player sees it at most once a run, never in the middle of a level).
  BannerTabligh* tabligh = nullptr;
  static bool promo_asked;

  std::string_view TypeName() const override { return "Manager"; }
  void Start() override;
  void Update() override;
  void DescribeFields(engine::FieldReport& report) const override;
  void RegisterOperations(engine::Operations& ops) override;

  /// Plays the next level, or the last one once every level is solved.
  void PlayGame();
  bool AllLevelsSolved() const;
  void LevelGame();
  void Telegram();
  /// Opens the About panel, or plays its closing state when it is open.
  void About();
  void UpdateBazar();
  void LikeBazar();
  void Exit();
  /// Asks the web service for the newest version; started by Start, never blocks.
  engine::Task GetVersion();

 private:
  void OpenStore(bool rate);
  void Click();
  engine::Task AskPromo();

  bool version_checked_ = false;
};

}  // namespace velkora
