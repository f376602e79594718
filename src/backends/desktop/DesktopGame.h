#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace velkora::app {

struct DesktopOptions {
  std::optional<std::filesystem::path> data_dir;     // default: $XDG_DATA_HOME/velkora
  std::optional<std::filesystem::path> content_dir;  // default: the shipped content
  std::string scene = "Menu";
  long max_frames = -1;             // smoke tests: quit after N frames
  std::string screenshot;           // with max_frames: save the last frame
  bool report_first_frame = false;  // start-up benchmark: say when it is shown
};

/// Sets up the desktop services and the window and runs the game. Returns the exit status.
int RunDesktopGame(const DesktopOptions& options);

}  // namespace velkora::app
