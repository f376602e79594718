#pragma once
// Every file the game writes goes through here, so a crash or a kill at any moment
// leaves either the old or the new content whole, never a mix.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velkora::platform {

/// Writes `bytes` to "<dir>/.<name>.tmp", flushes it to the disk, renames it over
/// `path` and flushes the directory. One writer per file at a time (the game writes
/// from its main thread only). False, with the reason in `error`, if any step failed;
/// the old content is then still in place.
bool WriteFileDurably(const std::filesystem::path& path, std::string_view bytes,
                      std::string* error = nullptr);

class Log;

/// The game's saves: writes the file like WriteFileDurably, on the installed
/// DurableWriter's thread when there is one (no frame waits for the disk), else at once.
/// A failure is logged as "<what>: <reason>". Returns the DurableWriter ticket of the
/// write, or 0 when it was written at once.
uint64_t SaveFileDurably(const std::filesystem::path& path, std::string bytes, Log& log,
                         std::string what);

/// Where the test switch below ends the process.
enum class KillPoint { kBeforeRename, kAfterRename };

/// Test switch for crash tests: the process ends by SIGKILL right before (or right after)
/// the `n`-th rename of a durable write from now, counting from 1; `n` = 0 disarms it.
/// Whole-program tests arm it with the environment variable VELKORA_KILL_AT="before:N" or
/// "after:N", read at the first durable write of the run.
void ArmKillPoint(KillPoint where, int n);

/// The largest store, list or clock file the game reads; anything bigger is damaged.
inline constexpr size_t kDataFileLimit = 4u << 20;

/// The whole file, or nothing if it does not exist or cannot be read. A save still
/// queued for it is what it reads. Only a regular file of at most `limit` bytes is read,
/// checked before reading: anything else (a folder, a device, a pipe, a huge file) is
/// nothing, with the reason in `refused` (left empty when the file is simply missing).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         size_t limit = kDataFileLimit,
                                         std::string* refused = nullptr);

/// Moves a damaged file out of the way as "<path>.damaged-<UTC time>" so that it can
/// be inspected later; returns the new name, or an empty path if it could not be moved.
std::filesystem::path SetFileAside(const std::filesystem::path& path);

}  // namespace velkora::platform
