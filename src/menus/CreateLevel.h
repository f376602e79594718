#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace velkora::engine {
class AudioSource;
class GameObject;
class Label;
}  // namespace velkora::engine

namespace velkora {

/// The level map's shared grid of ten level buttons. A season button sets `num` and
/// raises `active`; the next frame fills the grid for that season.
class CreateLevel : public engine::Component {
 public:
  engine::AudioSource* audio_source = nullptr;
  bool active = false;  ///< a refill request
  int num = 0;          ///< 10 x the one-based number of the season to show
  int level = 0;        ///< progress
  /// The level buttons in order; each has child 0, the number label, and child 1, the
  /// lock image, and carries a button and a BtnLevel.
  std::vector<engine::GameObject*> btn;
  engine::GameObject* gm_level = nullptr;  ///< the panel Exit hides
  engine::Label* txt = nullptr;            ///< the grid's title
  bool audio = true;

  std::string_view TypeName() const override { return "CreateLevel"; }
  /// Runs when the panel is first shown.
  void Start() override;
  void Update() override;
  void DescribeFields(engine::FieldReport& report) const override;
  void RegisterOperations(engine::Operations& ops) override;
  /// Dump key "grid": shown, title and per button text, locked and interactable.
  void Report(nlohmann::json& dump) const override;

  void Exit();

 private:
  void Fill();

  int shown_season_ = 0;  // one-based season of the last fill, 0 before any
};

}  // namespace velkora
