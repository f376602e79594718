#pragma once

#include "engine/Component.h"

namespace velkora::engine {
class GameObject;
class Label;
}  // namespace velkora::engine

namespace velkora {

class AudioManager;

/// The full-screen video of an ad network that lets the game draw its ads (the desktop
/// stand-in): while an ad shows, a placeholder with the seconds left and a close button.
/// Closing before the end earns nothing.
class AdScreen : public engine::Component {
 public:
  AudioManager* _audio = nullptr;
  engine::GameObject* panel_ad = nullptr;
  engine::Label* txt_time = nullptr;
  /// Shown once the reward is earned.
  engine::GameObject* gm_done = nullptr;

  std::string_view TypeName() const override { return "AdScreen"; }
  void Update() override;
  void DescribeFields(engine::FieldReport& report) const override;
  void RegisterOperations(engine::Operations& ops) override;

  void CloseAd();
};

}  // namespace velkora
