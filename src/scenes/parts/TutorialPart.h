#pragma once

namespace velkora {
class AudioManager;
class WinLevel;
}  // namespace velkora

namespace velkora::scenes {

class UiBuilder;

/// The help pages shown on the very first level ("panel_help"): three pages, each with
/// a picture, a caption and a button to the next page; WinLevel opens and closes them.
class TutorialPart {
 public:
  static void Build(UiBuilder& ui, WinLevel& win, AudioManager& audio);
};

}  // namespace velkora::scenes
