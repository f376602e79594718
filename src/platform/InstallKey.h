#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace velkora::platform {

class Log;

/// The secret of this installation, kept in a file of the data folder and created on
/// first use. Values signed with it are rejected by any other installation, and by
/// this one once the key is lost.
class InstallKey {
 public:
  /// What a tag is for; each purpose signs under a key of its own.
  enum class Purpose : unsigned { SecurePrefs = 1, Clock = 2, ProgressList = 3 };

  /// Reads the key file, or makes a new key and writes it (a damaged key file is set
  /// aside first). If the new key cannot be written it still serves this run.
  static InstallKey LoadOrCreate(const std::filesystem::path& file, Log& log);

  /// Hex tag authenticating `message` (HMAC-SHA-512/256 under the purpose's key).
  std::string Tag(Purpose purpose, std::string_view message) const;
  bool Verify(Purpose purpose, std::string_view message, std::string_view tag_hex) const;

  /// True when this run made the key (first start, or the old key was lost).
  bool IsNew() const { return is_new_; }

 private:
  InstallKey() = default;
  void Derive();
  const std::array<unsigned char, 32>& SubKey(Purpose purpose) const;

  std::array<unsigned char, 32> key_{};
  std::array<unsigned char, 32> prefs_key_{};
  std::array<unsigned char, 32> clock_key_{};
  std::array<unsigned char, 32> list_key_{};
  bool is_new_ = false;
};

}  // namespace velkora::platform
