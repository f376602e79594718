#pragma once
// Every file the game writes goes through here, so a crash or a kill at any moment
// leaves either the old or the new content whole, never a mix.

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

/// Where the test switch below ends the process.
enum class KillPoint { kBeforeRename, kAfterRename };

/// Test switch for crash tests: the process ends by SIGKILL right before (or right after)
/// the `n`-th rename of a durable write from now, counting from 1; `n` = 0 disarms it.
/// Whole-program tests arm it with the environment variable VELKORA_KILL_AT="before:N" or
/// "after:N", read at the first durable write of the run.
void ArmKillPoint(KillPoint where, int n);

/// The whole file, or nothing if it does not exist or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

/// Moves a damaged file out of the way as "<path>.damaged-<UTC time>" so that it can
/// be inspected later; returns the new name, or an empty path if it could not be moved.
std::filesystem::path SetFileAside(const std::filesystem::path& path);

}  // namespace velkora::platform
