#pragma once

#include <optional>
#include <string>

// The size a PNG file declares in its IHDR chunk.
struct PngHeader {
  int width = 0;
  int height = 0;

  /// Empty when the file is missing or does not start like a PNG.
  static std::optional<PngHeader> Read(const std::string& path);
};
