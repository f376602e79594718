/*
 * Keeps a total and a count per client in step under one mutex. Each admitted connection needs one
 * release() with the same string; a refused one was not counted and must not be released.
 */
#include "service/ConnectionLimiter.h"

namespace velkora::service {

ConnectionLimiter::Verdict ConnectionLimiter::admit(const std::string& client) {
  const std::lock_guard lock(mutex_);
  if (open_ >= total_limit_) {
    return Verdict::over_total;
  }
  std::size_t& count = per_client_[client];
  if (count >= client_limit_) {
    // Reached only with a client limit of 0: operator[] has just inserted this entry, and it must
    // not stay behind.
    if (count == 0) {
      per_client_.erase(client);
    }
    return Verdict::over_client;
  }
  ++count;
  ++open_;
  return Verdict::admitted;
}

void ConnectionLimiter::release(const std::string& client) {
  const std::lock_guard lock(mutex_);
  const auto found = per_client_.find(client);
  if (found == per_client_.end()) {
    return;
  }
  --open_;
  if (--found->second == 0) {
    per_client_.erase(found);  // a map of every address ever seen would grow without end
  }
}

std::size_t ConnectionLimiter::open() const {
  const std::lock_guard lock(mutex_);
  return open_;
}

}  // namespace velkora::service
