#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "platform/Obscured.h"

namespace velkora::engine {
class AudioSource;
class Transform;
}  // namespace velkora::engine

namespace velkora {

/// One tile of the board: a piece of an answer on a physics body. Taps select and
/// deselect it; the controller drives it through the request flags, which the tile
/// handles on its next frame.
class ItemWord : public engine::Component {
 public:
  engine::AudioSource* audio_source = nullptr;  ///< the tap sound
  std::u16string answer;                        ///< the piece shown on the tile
  platform::Obscured<int> count_search;         ///< the piece's number within its answer, from 1
  std::string s_1;                              ///< sprite of the selected look
  std::string s_2;                              ///< sprite of the unselected look
  engine::Transform* target = nullptr;          ///< where the tile or its bonus copy flies
  engine::Template prifab;                      ///< the bonus copy (a text label)
  platform::Obscured<int> search;               ///< index of the piece's answer
  bool del = false;                             ///< request: fly to `target`, then hide
  bool active = false;                          ///< selected
  bool main = false;                            ///< request: deselect after 0.3 s
  bool remov = false;                           ///< request: hide at once
  bool addforce = false;                        ///< request: kick upward
  bool plass = false;                           ///< request: send a bonus copy to `target`
  bool plassTarget = false;                     ///< a bonus copy is in flight
  float speed = 0.2f;                           ///< flight step per frame, world units
  engine::GameObject* gm = nullptr;             ///< the latest bonus copy
  bool audio = false;                           ///< the sound setting read at the last tap

  /// Colour of the piece on the selected and the unselected look.
  engine::Color text_selected{1, 1, 1, 1};
  engine::Color text_unselected{0, 0, 0, 1};

  static constexpr float kSelectedScale = 1.2f;
  static constexpr float kFlyingScale = 0.5f;

  std::string_view TypeName() const override { return "ItemWord"; }
  void Start() override;
  void Update() override;
  void DescribeFields(engine::FieldReport& report) const override;
  void RegisterOperations(engine::Operations& ops) override;

  /// The tile's tap: selects it (appending its piece to the typed text) or deselects it
  /// (taking the last occurrence of its piece back out).
  void ScaleItem();

 private:
  void PlayAudio();
  void AddForceItem();
  engine::Task UnScaleItem();
  void SetLook(float scale, const std::string& sprite);

  unsigned taps_ = 0;  // taps so far; a deselection waiting since an earlier count is dropped
};

}  // namespace velkora
