#pragma once
// Crash tests of one game action: the action runs in a child process that is killed at
// each of its durable writes in turn, right before and right after the rename, each time
// from the same data folder; a new run of the app then opens the folder for the check.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/DurableFile.h"
#include "puzzle/PuzzleWorld.h"

namespace velkora::test {

/// `setup` brings a fresh run to the moment before the action (its writes are not
/// counted); `check(done)` looks at a new run after a kill that left `done` of the
/// action's writes on disk, and once more after the action ran to its end. Returns the
/// number of writes the action makes.
inline int ForEachKillPoint(PuzzleWorld& w, const std::function<void()>& setup,
                            const std::function<void()>& action,
                            const std::function<void(int done)>& check) {
  // No run of the parent may save over what a child left: only the children run.
  w.Stop();
  const auto before = w.Files();
  for (int n = 1; n < 40; ++n) {
    for (platform::KillPoint where :
         {platform::KillPoint::kBeforeRename, platform::KillPoint::kAfterRename}) {
      const bool after = where == platform::KillPoint::kAfterRename;
      w.Stop();
      w.PutFiles(before);
      pid_t pid = fork();
      if (pid == 0) {
        w.Boot();
        setup();
        platform::ArmKillPoint(where, n);
        action();
        _exit(0);
      }
      int status = 0;
      waitpid(pid, &status, 0);
      const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
      if (!killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        ADD_FAILURE() << "the action's process failed, status " << status;
        return -1;
      }
      const int done = after ? n : n - 1;
      SCOPED_TRACE((killed ? std::string(after ? "killed after write " : "killed before write ") +
                                 std::to_string(n)
                           : std::string("not killed")) +
                   ", " + std::to_string(done) + " writes done");
      w.Boot();
      check(done);
      if (!killed) return done;
    }
  }
  ADD_FAILURE() << "the action never ended";
  return -1;
}

}  // namespace velkora::test
