#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/PrefKey.h"

namespace velkora::platform {

/// The tamper-resistant preference store: integers, truth values and short texts. The
/// store is authenticated as a whole: a file with an edited, added, removed or replayed
/// entry reads as empty. Every change is on disk when Set returns, except
/// inside a batch (`PrefsBatch`): then all changes reach the disk in one write.
class SecurePrefs {
 public:
  virtual ~SecurePrefs() = default;
  /// Opens a batch; batches nest. Reads inside a batch see its changes.
  virtual void BeginBatch() = 0;
  /// Closes a batch; closing the outermost one writes every change made in it at once.
  virtual void EndBatch() = 0;
  /// The stored integer, or `def` if the key is absent or holds a truth value.
  virtual int GetInt(const std::string& key, int def) = 0;
  virtual void SetInt(const std::string& key, int v) = 0;
  /// The stored truth value, or `def` if the key is absent or holds an integer.
  virtual bool GetBool(const std::string& key, bool def) = 0;
  virtual void SetBool(const std::string& key, bool v) = 0;
  /// A 64-bit integer (times, deadlines), or `def` if absent or of another type.
  virtual int64_t GetLong(const std::string& key, int64_t def) = 0;
  virtual void SetLong(const std::string& key, int64_t v) = 0;
  /// A text (the tags of the progress lists), or `def` if absent or of another type.
  virtual std::string GetText(const std::string& key, const std::string& def) = 0;
  virtual void SetText(const std::string& key, const std::string& v) = 0;
  virtual bool HasKey(const std::string& key) = 0;
  /// A tag over `message` under this installation's key, for data kept outside the store
  /// (the progress lists); Check accepts exactly the tags Sign makes here.
  virtual std::string Sign(std::string_view message) = 0;
  virtual bool Check(std::string_view message, std::string_view tag) = 0;
  /// True when this installation ran a version from before whole-store tags; progress
  /// lists of that time, never tagged, are adopted after an entry-by-entry check.
  virtual bool FromOlderVersion() const = 0;
  /// Every key with its value as text ("123", "true", "false"), sorted by key.
  virtual std::vector<std::pair<std::string, std::string>> Entries() = 0;

  int Get(const IntKey& key) { return GetInt(std::string(key.name), key.fallback); }
  void Set(const IntKey& key, int v) { SetInt(std::string(key.name), v); }
  bool Get(const BoolKey& key) { return GetBool(std::string(key.name), key.fallback); }
  void Set(const BoolKey& key, bool v) { SetBool(std::string(key.name), v); }
};

}  // namespace velkora::platform
