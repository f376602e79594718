#pragma once
// Decodes every sprite on worker threads, started before the window exists, so the
// first frame only turns ready surfaces into textures.

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backends/canvas/SpriteDecoder.h"

namespace velkora::backends {

class SpritePreloader {
 public:
  /// `scale`: the output pixels per canvas unit the window is expected to open with;
  /// `only`: the sprites the first screen needs (empty: every sprite).
  SpritePreloader(const std::filesystem::path& sprites_dir, float scale,
                  const std::vector<std::string>& only = {});
  ~SpritePreloader();
  SpritePreloader(const SpritePreloader&) = delete;
  SpritePreloader& operator=(const SpritePreloader&) = delete;

  /// The decoded sprite, waiting for it if it is still being decoded; a null surface
  /// when there is no such sprite or it could not be decoded. The caller owns it.
  SpriteDecoder::Decoded Take(const std::string& name);
  float scale() const { return scale_; }

 private:
  void Work();

  std::filesystem::path dir_;
  float scale_;
  std::vector<std::pair<std::string, std::uintmax_t>> files_;  // name, size of its PNG
  size_t next_ = 0;
  std::map<std::string, SpriteDecoder::Decoded> ready_;
  std::map<std::string, bool> done_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::thread> threads_;
};

}  // namespace velkora::backends
