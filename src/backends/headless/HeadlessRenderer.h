#pragma once
// Headless drawing: SDL's software renderer onto a 720 x 1280 surface, through the
// same canvas renderer the window uses, so a screenshot shows what a player sees.
// Needs no display.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/DrawList.h"

namespace velkora::platform {
class Log;
}

namespace velkora::backends {

class HeadlessRenderer final : public engine::Renderer {
 public:
  HeadlessRenderer(std::filesystem::path assets, platform::Log& log, int width = 720,
                   int height = 1280);
  ~HeadlessRenderer() override;

  void Render(const engine::DrawList& list) override;
  /// Writes the last rendered picture. False (and a log line) on failure.
  bool SavePng(const std::string& path);
  /// RGBA of a pixel of the last picture (tests).
  uint32_t Pixel(int x, int y) const;
  int width() const;
  int height() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velkora::backends
