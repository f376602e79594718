#pragma once
// Decodes every sprite PNG on worker threads, started before the window exists, so the
// first frame only turns ready surfaces into textures.

#include <SDL.h>

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velkora::backends {

class SpritePreloader {
 public:
  explicit SpritePreloader(const std::filesystem::path& sprites_dir);
  ~SpritePreloader();
  SpritePreloader(const SpritePreloader&) = delete;
  SpritePreloader& operator=(const SpritePreloader&) = delete;

  /// The decoded sprite, waiting for it if it is still being decoded; nullptr when the
  /// folder has no such PNG or it could not be decoded. The caller owns the surface.
  SDL_Surface* Take(const std::string& name);

 private:
  static constexpr int kMaxWidth = 720, kMaxHeight = 1280;
  void Work();

  std::vector<std::pair<std::string, std::filesystem::path>> files_;
  size_t next_ = 0;
  std::map<std::string, SDL_Surface*> ready_;
  std::map<std::string, bool> done_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::thread> threads_;
};

}  // namespace velkora::backends
