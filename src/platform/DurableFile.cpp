/*
 * Replaces whole files through a flushed temporary and a rename, and reads them back under a size
 * limit. SaveFileDurably either hands the bytes to the installed DurableWriter, whose thread later
 * calls WriteFileDurably, or calls it at once. ReadWholeFile asks the same writer first, so a
 * caller sees its own queued save. The kill switch is one process-wide state, consulted by
 * WriteFileDurably on both sides of its rename.
 */
#include "platform/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <signal.h>
#include <string>

#include "platform/DurableWriter.h"
#include "platform/Log.h"

namespace velkora::platform {

namespace {

// Takes the error text from errno, so it has to run before any close or unlink that could
// overwrite it. The failure paths below build the text first and clean up afterwards.
std::string Reason(const char* step, const std::filesystem::path& p) {
  return std::string(step) + " " + p.string() + ": " + std::strerror(errno);
}

bool Fail(std::string* error, std::string why) {
  if (error != nullptr) *error = std::move(why);
  return false;
}

// A write may take only part of the bytes: of 10 bytes the first call may take 4, and the next
// then starts at offset 4 with 6 left. An interrupted call is repeated, and a result of 0 counts
// as failure so that the loop cannot spin.
bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

struct KillSwitch {
  bool armed = false;
  bool env_read = false;
  KillPoint where = KillPoint::kAfterRename;
  int remaining = 0;  // renames still to come before the kill; the kill is at 1
};

KillSwitch& Switch() {
  static KillSwitch s;
  return s;
}

void ReadKillEnvironment(KillSwitch& s) {
  if (s.env_read) return;
  // Set before the text is looked at, so a missing or malformed setting is not read again either.
  s.env_read = true;
  const char* spec = std::getenv("VELKORA_KILL_AT");
  if (spec == nullptr) return;
  std::string text(spec);
  size_t colon = text.find(':');
  if (colon == std::string::npos) return;
  std::string where = text.substr(0, colon);
  // "before:3" splits at index 6 into "before" and 3. Text without a leading number gives 0, which
  // the next check turns down.
  int n = std::atoi(text.c_str() + colon + 1);
  if (n <= 0 || (where != "before" && where != "after")) return;
  s.armed = true;
  s.where = where == "before" ? KillPoint::kBeforeRename : KillPoint::kAfterRename;
  s.remaining = n;
}

// Called around every rename; ends the process when the armed point is reached.
void KillPointReached(KillPoint at) {
  KillSwitch& s = Switch();
  ReadKillEnvironment(s);
  if (!s.armed || s.where != at) return;
  // With 2 remaining, the first arrival counts down to 1 and returns; the second reaches 0 and
  // ends the process.
  if (--s.remaining > 0) return;
  ::raise(SIGKILL);
}

}  // namespace

void ArmKillPoint(KillPoint where, int n) {
  KillSwitch& s = Switch();
  s.env_read = true;  // an explicit arming wins over the environment
  s.armed = n > 0;
  s.where = where;
  s.remaining = n;
}

bool WriteFileDurably(const std::filesystem::path& path, std::string_view bytes,
                      std::string* error) {
  std::filesystem::path dir = path.parent_path();
  // A bare file name has no parent, and the directory must have a name to be opened and flushed
  // below.
  if (dir.empty()) dir = ".";
  // "saves/a.json" is written as "saves/.a.json.tmp". It stays in the target's directory because a
  // rename replaces a file in one step only within one file system. The name is fixed, so O_TRUNC
  // clears whatever an interrupted run left there.
  std::string tmp_name(1, '.');
  tmp_name.append(path.filename().string()).append(".tmp");
  std::filesystem::path tmp = dir / tmp_name;

  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, Reason("cannot create", tmp));
  if (!WriteAll(fd, bytes)) {
    std::string why = Reason("cannot write", tmp);
    ::close(fd);
    ::unlink(tmp.c_str());
    return Fail(error, why);
  }
  // The data must reach the disk before the rename; otherwise a power failure could leave the
  // final name on incomplete content.
  if (::fsync(fd) != 0) {
    std::string why = Reason("cannot flush", tmp);
    ::close(fd);
    ::unlink(tmp.c_str());
    return Fail(error, why);
  }
  // Closing can still report a write error, so the old file is not replaced until it has
  // succeeded.
  if (::close(fd) != 0) {
    std::string why = Reason("cannot close", tmp);
    ::unlink(tmp.c_str());
    return Fail(error, why);
  }
  KillPointReached(KillPoint::kBeforeRename);
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    std::string why = Reason("cannot rename over", path);
    ::unlink(tmp.c_str());
    return Fail(error, why);
  }
  // Without this the rename itself may be lost on power failure.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  KillPointReached(KillPoint::kAfterRename);
  return true;
}

// Tickets of a DurableWriter start at 1, so 0 cannot be mistaken for a queued write. It is also
// returned when the direct write failed, which only the log shows.
uint64_t SaveFileDurably(const std::filesystem::path& path, std::string bytes, Log& log,
                         std::string what) {
  if (DurableWriter* writer = DurableWriter::installed())
    return writer->Queue(path, std::move(bytes), std::move(what));
  std::string error;
  if (!WriteFileDurably(path, bytes, &error)) log.Write(what + ": " + error);
  return 0;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, size_t limit,
                                         std::string* refused) {
  if (DurableWriter* writer = DurableWriter::installed())
    if (auto pending = writer->Pending(path)) return pending;
  auto refuse = [&](std::string why) -> std::optional<std::string> {
    if (refused != nullptr) *refused = std::move(why);
    return std::nullopt;
  };
  // Without blocking: a pipe put in the file's place must not stall the game.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  // A missing file leaves `refused` untouched, which lets the caller tell it from a file that
  // exists but cannot be opened.
  if (fd < 0) return errno == ENOENT ? std::nullopt : refuse(std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  // Asks about the open descriptor, not the path, so the file checked is the one that is read.
  if (::fstat(fd, &st) != 0) return refuse(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return refuse("not a regular file");
  if (static_cast<unsigned long long>(st.st_size) > limit)
    return refuse("larger than " + std::to_string(limit) + " bytes");
  std::string out;
  // Comes after the limit check, so the size of a huge file never decides how much memory is
  // reserved.
  out.reserve(static_cast<size_t>(st.st_size));
  char buf[16384];
  while (true) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return refuse(std::strerror(errno));
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
    // It may grow while it is read.
    if (out.size() > limit) return refuse("larger than " + std::to_string(limit) + " bytes");
  }
  return out;
}

std::filesystem::path SetFileAside(const std::filesystem::path& path) {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
  std::string base = path.string() + ".damaged-" + stamp;
  std::filesystem::path target = base;
  std::error_code ec;
  // On a name clash it tries "-1", then "-2" and so on, ending at "-99" at the latest.
  for (int n = 1; std::filesystem::exists(target, ec) && n < 100; ++n) {
    target = base + "-" + std::to_string(n);
  }
  std::filesystem::rename(path, target, ec);
  return ec ? std::filesystem::path() : target;
}

}  // namespace velkora::platform
