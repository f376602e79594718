/*
 * Makes and checks message tags with a key that belongs to one installation. LoadOrCreate reads
 * the key from its file or draws a random one, and Derive then computes a sub key for each
 * purpose. Tag and Verify work with the sub key that SubKey picks, never with the main key, so a
 * tag made for one purpose fails for another.
 */
#include "platform/InstallKey.h"

#include <sodium.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/DurableFile.h"
#include "platform/Log.h"

namespace velkora::platform {

namespace {
// Eight characters, as the key derivation requires, plus the terminator. Another text would change
// every sub key and invalidate all stored tags.
constexpr char kKdfContext[crypto_kdf_CONTEXTBYTES + 1] = "velkora_";
static_assert(crypto_kdf_KEYBYTES == 32 && crypto_auth_KEYBYTES == 32);

void InitSodium() {
  // Repeated calls are fine: sodium_init returns 1 if it has already run, and only a negative
  // result is a failure.
  if (sodium_init() < 0) std::abort();  // no safe randomness: nothing can be trusted
}

}  // namespace

// Must run after key_ is filled and before any tag is made. The numeric value of each Purpose
// selects its sub key, so renumbering them would invalidate existing tags.
void InstallKey::Derive() {
  crypto_kdf_derive_from_key(prefs_key_.data(), prefs_key_.size(),
                             static_cast<uint64_t>(Purpose::SecurePrefs), kKdfContext, key_.data());
  crypto_kdf_derive_from_key(clock_key_.data(), clock_key_.size(),
                             static_cast<uint64_t>(Purpose::Clock), kKdfContext, key_.data());
  crypto_kdf_derive_from_key(list_key_.data(), list_key_.size(),
                             static_cast<uint64_t>(Purpose::ProgressList), kKdfContext,
                             key_.data());
}

const std::array<unsigned char, 32>& InstallKey::SubKey(Purpose purpose) const {
  if (purpose == Purpose::Clock) return clock_key_;
  if (purpose == Purpose::ProgressList) return list_key_;
  return prefs_key_;
}

InstallKey InstallKey::LoadOrCreate(const std::filesystem::path& file, Log& log) {
  InitSodium();
  InstallKey k;
  std::error_code ec;
  bool exists = std::filesystem::exists(file, ec);
  if (exists) {
    auto bytes = ReadWholeFile(file);
    // A file of any other length is treated as damaged, not padded or cut.
    if (bytes && bytes->size() == k.key_.size()) {
      std::copy(bytes->begin(), bytes->end(), k.key_.begin());
      k.Derive();
      return k;
    }
    // Has to happen before the new key is stored, as that write would replace the old file.
    auto aside = SetFileAside(file);
    log.Write("install key " + file.string() + " is damaged or unreadable; set aside as " +
              aside.string() + "; values signed with it will read as absent");
  }
  randombytes_buf(k.key_.data(), k.key_.size());
  k.Derive();
  k.is_new_ = true;
  std::string error;
  // Written directly, not through the queue, so the key is stored before the caller can save
  // anything signed with it. If this fails, the new key still serves the current run.
  if (!WriteFileDurably(
          file, std::string_view(reinterpret_cast<const char*>(k.key_.data()), k.key_.size()),
          &error)) {
    log.Write("cannot store the install key: " + error);
  } else {
    ::chmod(file.c_str(), 0600);
  }
  return k;
}

std::string InstallKey::Tag(Purpose purpose, std::string_view message) const {
  unsigned char mac[crypto_auth_BYTES];
  crypto_auth(mac, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
              SubKey(purpose).data());
  // Two hex digits for each byte and a terminator: 32 bytes need 65 characters.
  char hex[crypto_auth_BYTES * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, mac, sizeof mac);
  return hex;
}

bool InstallKey::Verify(Purpose purpose, std::string_view message, std::string_view tag_hex) const {
  unsigned char mac[crypto_auth_BYTES];
  size_t len = 0;
  // The tag must be exactly 64 hex digits. No separators are skipped, and a stray character makes
  // the conversion fail.
  if (tag_hex.size() != crypto_auth_BYTES * 2 ||
      sodium_hex2bin(mac, sizeof mac, tag_hex.data(), tag_hex.size(), nullptr, &len, nullptr) !=
          0 ||
      len != sizeof mac) {
    return false;
  }
  // Recomputes the tag and compares it in constant time; 0 means a match.
  return crypto_auth_verify(mac, reinterpret_cast<const unsigned char*>(message.data()),
                            message.size(), SubKey(purpose).data()) == 0;
}

}  // namespace velkora::platform
