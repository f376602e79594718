/*
 * Runs the service binary as a child process for tests. The constructor starts it with its output
 * and error streams sent to files, and the waiting methods poll the error file or the process
 * state until a deadline. status_ is shared by the methods: while negative, the child has not been
 * reaped; afterwards it holds the result, and no more signals are sent.
 */
#include "ServiceProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace velkora::service::test {

namespace {

using Clock = std::chrono::steady_clock;

// Counts matches that do not overlap, so "aa" occurs twice in "aaaa". The searched text must not
// be empty, or the search would never move on.
std::size_t count_of(const std::string& text, std::string_view what) {
  std::size_t count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) {
    ++count;
  }
  return count;
}

// Follows the shell's convention: a normal exit gives its own code, death by a signal gives 128
// plus the signal number, so SIGKILL (9) becomes 137. The result is never negative, which leaves
// -1 free to mean still running.
int decode(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

ServiceProcess::ServiceProcess(const std::vector<std::string>& args)
    : folder_(std::make_unique<TempDir>()),
      out_file_(folder_->path("stdout")),
      err_file_(folder_->path("stderr")) {
  std::vector<std::string> argv_text{VELKORA_SERVICE_BINARY};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  // Holds pointers into argv_text, so those strings must not change until the process has been
  // started. The list has to end with a null pointer.
  std::vector<char*> argv;
  for (auto& arg : argv_text) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out_file_.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_file_.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
  // posix_spawn returns an error number instead of setting errno, so the result itself is tested.
  const int result = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (result != 0) {
    throw std::runtime_error("cannot start " + argv_text[0]);
  }
}

ServiceProcess::~ServiceProcess() {
  // Once the child is reaped, its process number may belong to another process, so only an
  // unreaped child is killed. The wait that follows keeps it from staying behind as a zombie.
  if (pid_ > 0 && status_ < 0) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

std::unique_ptr<ServiceProcess> ServiceProcess::listening(const std::string& config_file,
                                                          const std::vector<std::string>& extra) {
  // Port 0 lets the system choose a free port, which is then read from the error output.
  std::vector<std::string> args{"--config", config_file, "--listen", "127.0.0.1:0"};
  args.insert(args.end(), extra.begin(), extra.end());
  auto process = std::make_unique<ServiceProcess>(args);
  if (!process->wait_until_listening()) {
    throw std::runtime_error("velkora-service did not start: " + process->standard_error());
  }
  return process;
}

bool ServiceProcess::wait_until_listening(std::chrono::milliseconds timeout) {
  constexpr std::string_view marker = "listening on http://127.0.0.1:";
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    const std::string text = standard_error();
    if (const auto at = text.find(marker); at != std::string::npos) {
      // stoi stops at the first character that is not a digit, so text after the port does no
      // harm.
      port_ = std::stoi(text.substr(at + marker.size()));
      return true;
    }
    // A zero timeout only polls. A child that has already exited will never listen, so this gives
    // up early instead of using the whole timeout.
    if (wait_for_exit(std::chrono::milliseconds(0)) >= 0) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// The port is known only after wait_until_listening has succeeded.
std::string ServiceProcess::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void ServiceProcess::send_signal(int signal) const {
  if (pid_ > 0 && status_ < 0) {
    ::kill(pid_, signal);
  }
}

// Returns the decoded exit status, or -1 if the process is still running after 10 seconds.
int ServiceProcess::stop() {
  send_signal(SIGTERM);
  return wait_for_exit(std::chrono::seconds(10));
}

int ServiceProcess::wait_for_exit(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // The result is kept, so a later call returns it at once instead of waiting for a child already
  // reaped.
  while (status_ < 0) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      status_ = decode(status);
      break;
    }
    // Checked after waitpid, so even a zero timeout looks at the process once.
    if (Clock::now() >= deadline) {
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status_;
}

// Counts from the start of the process's error output, not from this call, so waiting for a
// repeated message needs a higher count. The text is checked at least once, even with a zero
// timeout.
bool ServiceProcess::wait_for_error_text(std::string_view text, std::size_t count,
                                         std::chrono::milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  do {
    if (count_of(standard_error(), text) >= count) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (Clock::now() < deadline);
  return false;
}

}  // namespace velkora::service::test
