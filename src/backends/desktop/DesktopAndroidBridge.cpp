/*
 * Turns Android intents into desktop actions, using the hooks in the settings or helper programs.
 * StartActivity sorts an intent into a text share, a store page or a web link; the last two go
 * through OpenUrl, which checks the link itself, and a share goes to CopyToClipboard. Programs are
 * started by the settings' spawner, which the constructor fills with Spawn when it is empty. Spawn
 * writes the input text on the calling thread and leaves waiting for the child's exit to a
 * detached thread.
 */
#include "backends/desktop/DesktopAndroidBridge.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/Log.h"

extern char** environ;

namespace velkora::platform {

namespace {

constexpr size_t kMaxLinkLength = 2048;
constexpr const char* kExtraText = "android.intent.extra.TEXT";
constexpr const char* kActionSend = "android.intent.action.SEND";

bool StartsWithNoCase(const std::string& s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool InPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string_view rest(path);
  while (!rest.empty()) {
    size_t colon = rest.find(':');
    std::string_view dir = rest.substr(0, colon);
    if (!dir.empty() && ::access((std::string(dir) + "/" + program).c_str(), X_OK) == 0)
      return true;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}

// The id is pasted into the store page's address, so characters such as '/', '?' and '&' that
// would change its shape are refused.
bool IsAppId(const std::string& id) {
  if (id.empty() || id.size() > 255) return false;
  for (char c : id) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '_';
    if (!ok) return false;
  }
  return true;
}

void WriteToPipe(int fd, const std::string& text) {
  // A tool that exits early must not take the game down with SIGPIPE.
  sigset_t pipe_set, old_set;
  sigemptyset(&pipe_set);
  sigaddset(&pipe_set, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_set, &old_set);
  size_t done = 0;
  bool broken = false;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      broken = errno == EPIPE;
      break;
    }
    done += static_cast<size_t>(n);
  }
  // The failed write left a SIGPIPE pending on this thread; it is taken off here, without waiting,
  // because restoring the old mask first could deliver it.
  if (broken) {
    timespec zero{};
    sigtimedwait(&pipe_set, nullptr, &zero);
  }
  pthread_sigmask(SIG_SETMASK, &old_set, nullptr);
}

}  // namespace

DesktopAndroidBridge::DesktopAndroidBridge(Log& log) : DesktopAndroidBridge(log, Settings{}) {}

DesktopAndroidBridge::DesktopAndroidBridge(Log& log, Settings settings)
    : log_(log), settings_(std::move(settings)) {
  if (!settings_.spawn) settings_.spawn = &DesktopAndroidBridge::Spawn;
}

bool DesktopAndroidBridge::IsWebLink(const std::string& url) {
  size_t host;
  if (StartsWithNoCase(url, "https://")) {
    host = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    host = 7;
  } else {
    return false;
  }
  if (url.size() > kMaxLinkLength || url.size() == host || url[host] == '/' || url[host] == '?' ||
      url[host] == '#') {
    return false;
  }
  // Unsigned, so that UTF-8 bytes above 0x7F do not turn negative and fail as control characters.
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

std::optional<std::string> DesktopAndroidBridge::QueryValue(const std::string& url,
                                                            const std::string& key) {
  size_t q = url.find('?');
  if (q == std::string::npos) return std::nullopt;
  std::string_view query(url);
  query.remove_prefix(q + 1);
  if (size_t hash = query.find('#'); hash != std::string_view::npos) query = query.substr(0, hash);
  while (!query.empty()) {
    size_t amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    size_t eq = pair.find('=');
    if (pair.substr(0, eq) == key)
      return std::string(eq == std::string_view::npos ? "" : pair.substr(eq + 1));
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return std::nullopt;
}

void DesktopAndroidBridge::StartActivity(const Intent& intent) {
  if (intent.action == kActionSend) {
    std::string text;
    for (const auto& [name, value] : intent.extras) {
      if (name == kExtraText) text = value;
    }
    log_.Write("share: " + text);
    CopyToClipboard(text);
    return;
  }
  // Either sign is enough, and such an intent never falls through to the web link branch, even
  // when its id is unusable.
  const bool for_store =
      intent.package == settings_.store_package || StartsWithNoCase(intent.data, "bazaar:");
  if (for_store) {
    auto id = QueryValue(intent.data, "id");
    if (!id || !IsAppId(*id)) {
      log_.Write("store intent without a usable app id: " + intent.data);
      return;
    }
    std::string page = settings_.store_page;
    if (size_t at = page.find("{id}"); at != std::string::npos) page.replace(at, 4, *id);
    OpenUrl(page);
    return;
  }
  if (IsWebLink(intent.data)) {
    OpenUrl(intent.data);
    return;
  }
  log_.Write("intent not handled on the desktop: action \"" + intent.action + "\", data \"" +
             intent.data + "\"");
}

void DesktopAndroidBridge::OpenUrl(const std::string& url) {
  if (!IsWebLink(url)) {
    log_.Write("refused to open a link that is not http or https: " + url);
    return;
  }
  if (!settings_.spawn({settings_.link_opener, url}, nullptr)) {
    log_.Write("cannot start " + settings_.link_opener + " for " + url);
  }
}

void DesktopAndroidBridge::CopyToClipboard(const std::string& text) {
  if (settings_.copy_text) {
    // A share's stand-in: the text is ready to paste wherever the player wants it.
    if (settings_.copy_text(text) && settings_.notify)
      settings_.notify("متن معرفی بازی کپی شد");
    return;
  }
  std::vector<std::string> argv;
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* x11 = std::getenv("DISPLAY");
  // A variable set to an empty string counts as unset. With both displays present wl-copy is
  // preferred, and xclip serves when it is not installed.
  if (wayland != nullptr && wayland[0] != '\0' && InPath("wl-copy")) {
    argv = {"wl-copy"};
  } else if (x11 != nullptr && x11[0] != '\0' && InPath("xclip")) {
    argv = {"xclip", "-selection", "clipboard"};
  } else {
    log_.Write("no clipboard tool (wl-copy, xclip); the shared text is only in the log");
    return;
  }
  if (!settings_.spawn(argv, &text))
    log_.Write("cannot start " + argv[0] + " to copy the shared text");
}

bool DesktopAndroidBridge::Spawn(const std::vector<std::string>& argv,
                                 const std::string* stdin_text) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  int pipe_fds[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdin_text != nullptr) {
    // Close-on-exec keeps the child from holding the write end, which would stop it from ever
    // seeing the end of its input; the dup2 copy on standard input stays open.
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
      posix_spawn_file_actions_destroy(&actions);
      return false;
    }
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
  }
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's read end closed, a tool that quits early makes the write fail with EPIPE
  // instead of blocking on a full pipe.
  if (pipe_fds[0] >= 0) ::close(pipe_fds[0]);
  if (rc != 0) {
    if (pipe_fds[1] >= 0) ::close(pipe_fds[1]);
    return false;
  }
  if (stdin_text != nullptr) {
    WriteToPipe(pipe_fds[1], *stdin_text);
    ::close(pipe_fds[1]);
  }
  // Reaped off the main thread so that a slow browser start never stalls a frame.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace velkora::platform
