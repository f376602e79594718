/*
 * Decodes a folder of sprites on a few threads and hands each out once. The constructor fills
 * files_ and done_ before any thread starts; after that next_, ready_ and done_ are touched only
 * under mutex_. Work marks a sprite done even when decoding failed, so Take cannot wait for it
 * forever.
 */
#include "backends/canvas/SpritePreloader.h"

#include <algorithm>

namespace velkora::backends {

SpritePreloader::SpritePreloader(const std::filesystem::path& dir, float scale,
                                 const std::vector<std::string>& only)
    : dir_(dir), scale_(scale) {
  std::error_code ec;
  // An unreadable folder gives an empty list and no threads; Take then returns null at once.
  // Subfolders are not entered.
  for (auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ".png" &&
        (only.empty() ||
         std::find(only.begin(), only.end(), entry.path().stem().string()) != only.end())) {
      std::error_code size_ec;
      files_.emplace_back(entry.path().stem().string(), entry.file_size(size_ec));
    }
  // Big pictures first: they are the long poles.
  std::sort(files_.begin(), files_.end(), [](auto& a, auto& b) { return a.second > b.second; });
  for (auto& f : files_) done_[f.first] = false;
  unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
  for (unsigned i = 0; i < n && i < files_.size(); ++i) threads_.emplace_back([this] { Work(); });
}

SpritePreloader::~SpritePreloader() {
  {
    std::lock_guard lock(mutex_);
    // Workers finish the sprite in hand and then stop; surfaces nobody took are freed after the
    // join.
    next_ = files_.size();  // no new work
  }
  for (auto& t : threads_) t.join();
  for (auto& [name, d] : ready_) SDL_FreeSurface(d.surface);
}

void SpritePreloader::Work() {
  while (true) {
    std::string name;
    {
      std::lock_guard lock(mutex_);
      if (next_ >= files_.size()) return;
      name = files_[next_++].first;
    }
    // Decoded without the lock, so the workers run in parallel.
    SpriteDecoder::Decoded d = SpriteDecoder::Decode(dir_, name, scale_);
    {
      std::lock_guard lock(mutex_);
      if (d.surface) ready_[name] = d;
      done_[name] = true;
    }
    changed_.notify_all();
  }
}

SpriteDecoder::Decoded SpritePreloader::Take(const std::string& name) {
  std::unique_lock lock(mutex_);
  auto known = done_.find(name);
  if (known == done_.end()) return {};
  changed_.wait(lock, [&] { return done_[name]; });
  auto it = ready_.find(name);
  if (it == ready_.end()) return {};
  SpriteDecoder::Decoded d = it->second;
  // Ownership passes to the caller; a second Take of the name returns null.
  ready_.erase(it);
  return d;
}

}  // namespace velkora::backends
