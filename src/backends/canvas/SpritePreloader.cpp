#include "backends/canvas/SpritePreloader.h"

#include <SDL_image.h>

#include <algorithm>

namespace velkora::backends {

SpritePreloader::SpritePreloader(const std::filesystem::path& dir) {
  std::error_code ec;
  for (auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ".png")
      files_.emplace_back(entry.path().stem().string(), entry.path());
  // Big pictures first: they are the long poles.
  std::sort(files_.begin(), files_.end(), [](auto& a, auto& b) {
    std::error_code e1, e2;
    return std::filesystem::file_size(a.second, e1) > std::filesystem::file_size(b.second, e2);
  });
  for (auto& f : files_) done_[f.first] = false;
  unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
  for (unsigned i = 0; i < n && i < files_.size(); ++i) threads_.emplace_back([this] { Work(); });
}

SpritePreloader::~SpritePreloader() {
  {
    std::lock_guard lock(mutex_);
    next_ = files_.size();  // no new work
  }
  for (auto& t : threads_) t.join();
  for (auto& [name, s] : ready_) SDL_FreeSurface(s);
}

void SpritePreloader::Work() {
  while (true) {
    std::pair<std::string, std::filesystem::path> job;
    {
      std::lock_guard lock(mutex_);
      if (next_ >= files_.size()) return;
      job = files_[next_++];
    }
    SDL_Surface* s = IMG_Load(job.second.string().c_str());
    // In the renderer's own layout, so making the texture is a plain upload.
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
      SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
      s = converted;
    }
    // Full-screen art is kept at the canvas's own resolution: four times less to upload,
    // and the window rarely shows more than that.
    if (s && (s->w > kMaxWidth || s->h > kMaxHeight)) {
      double k = std::min(double(kMaxWidth) / s->w, double(kMaxHeight) / s->h);
      SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(
          0, std::max(1, int(s->w * k)), std::max(1, int(s->h * k)), 32, SDL_PIXELFORMAT_ARGB8888);
      if (small && SDL_SoftStretchLinear(s, nullptr, small, nullptr) == 0) {
        SDL_FreeSurface(s);
        s = small;
      } else if (small) {
        SDL_FreeSurface(small);
      }
    }
    {
      std::lock_guard lock(mutex_);
      if (s) ready_[job.first] = s;
      done_[job.first] = true;
    }
    changed_.notify_all();
  }
}

SDL_Surface* SpritePreloader::Take(const std::string& name) {
  std::unique_lock lock(mutex_);
  auto known = done_.find(name);
  if (known == done_.end()) return nullptr;
  changed_.wait(lock, [&] { return done_[name]; });
  auto it = ready_.find(name);
  if (it == ready_.end()) return nullptr;
  SDL_Surface* s = it->second;
  ready_.erase(it);
  return s;
}

}  // namespace velkora::backends
