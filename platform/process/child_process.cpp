/*
 * Starts a program as the leader of a new process group and makes sure that group is killed and
 * the program reaped. The constructor either sets pid_ or leaves an error number in startError_.
 * wait polls until the program ends, time runs out or the callback asks for an end, and stop skips
 * the polling; both finish in endGroup, which sets pid_ back to -1. A positive pid_ therefore
 * means there is still a program to reap, and moving a Child hands that duty over.
 */
#include "platform/process/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

extern char** environ;

namespace tavro::process {
namespace {

// Monotonic, so setting the system's clock does not shift a deadline.
double now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

}  // namespace

Child::Child(const std::vector<std::string>& argv, const std::string& outputPath) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // The argument array must end in a null pointer; with an empty argv that would be args[0], hence
  // the check below.
  args.push_back(nullptr);
  if (argv.empty()) {
    startError_ = EINVAL;
    return;
  }

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Runs after output is opened, so both descriptors share one file offset and neither stream
  // overwrites the other.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // Group 0 means the child's own pid becomes the group id, which is what lets endGroup signal
  // -pid_.
  posix_spawnattr_setpgroup(&attr, 0);
  // A signal mask and ignored signals pass through exec, so both are reset rather than inherited
  // from the caller.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // posix_spawnp returns the error number instead of setting errno.
  if (rc != 0) startError_ = rc;
  else pid_ = pid;
}

Child::Child(Child&& other) noexcept : pid_(std::exchange(other.pid_, -1)), startError_(other.startError_) {}

Child& Child::operator=(Child&& other) noexcept {
  if (this != &other) {
    // The program held so far is ended first; overwriting pid_ would leave it running and
    // unreaped.
    stop();
    pid_ = std::exchange(other.pid_, -1);
    startError_ = other.startError_;
  }
  return *this;
}

// Needs pid_ > 0, which both callers check: negating -1 would aim the signal at process 1.
int Child::endGroup() {
  ::kill(-pid_, SIGKILL);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  return status;
}

void Child::stop() {
  if (pid_ > 0) endGroup();
}

ChildOutcome Child::wait(double timeLimitSeconds, const std::function<bool()>& stop) {
  ChildOutcome outcome;
  outcome.startError = startError_;
  if (pid_ <= 0) return outcome;
  outcome.started = true;
  // Waited for without reaping, so that the group still exists when it is killed.
  const double deadline = now() + timeLimitSeconds;
  for (;;) {
    // Zeroed because waitid with WNOHANG also returns 0 when nothing has ended; si_pid tells the
    // two apart.
    siginfo_t info{};
    int w = waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT);
    if (w == 0 && info.si_pid == pid_) break;
    if (w < 0 && errno != EINTR) break;
    // Checked after the exit test, so a program found ended is not marked timed out, even with a
    // limit of 0.
    if (now() >= deadline) {
      outcome.timedOut = true;
      break;
    }
    if (stop && stop()) {
      outcome.stopped = true;
      break;
    }
    timespec pause{0, 5 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  // Also done when the program ended by itself, to kill what it left in the group. Its exit status
  // is already fixed, so the signal does not alter it.
  const int status = endGroup();
  if (!outcome.timedOut && !outcome.stopped && WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  return outcome;
}

ChildOutcome runChild(const std::vector<std::string>& argv, const std::string& outputPath, double timeLimitSeconds,
                      const std::function<bool()>& stop) {
  return Child(argv, outputPath).wait(timeLimitSeconds, stop);
}

}  // namespace tavro::process
