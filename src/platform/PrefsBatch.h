#pragma once

#include "platform/SecurePrefs.h"

namespace velkora::platform {

/// One game action's changes of the tamper-resistant store, written in one durable write:
/// a kill leaves all of them on disk or none. Commits when it goes out of scope unless
/// committed earlier; inside another batch it commits with the outermost one.
class PrefsBatch {
 public:
  explicit PrefsBatch(SecurePrefs& prefs) : prefs_(&prefs) { prefs_->BeginBatch(); }
  ~PrefsBatch() { Commit(); }
  PrefsBatch(const PrefsBatch&) = delete;
  PrefsBatch& operator=(const PrefsBatch&) = delete;

  /// Writes the changes now (when this is the outermost batch); later changes are
  /// written one by one again.
  void Commit() {
    if (prefs_ == nullptr) return;
    prefs_->EndBatch();
    prefs_ = nullptr;
  }

 private:
  SecurePrefs* prefs_;
};

}  // namespace velkora::platform
