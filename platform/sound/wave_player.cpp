/*
 * Plays a wave file by spawning a player program with the file as its last argument. play first
 * ends a sound left running, then checks the file, builds the argument list and spawns. Without
 * waiting it keeps the child's id in playing_ for stop to use later; waiting, it polls until the
 * child exits or the time limit passes. Ended children are collected through reap, so that they do
 * not stay as zombies. One process-wide player sits in a slot that current fills on demand and
 * install replaces.
 */
#include "platform/sound/wave_player.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/fs/files.h"
#include "platform/fs/path.h"

extern char** environ;

namespace tavro::sound {
namespace {

// stat follows links, so a link to a regular file passes; an empty name, a folder or a device does
// not.
bool regularFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Exit status of a child that has ended, or nullopt while it runs.
std::optional<int> reap(pid_t pid, bool block) {
  int status = 0;
  for (;;) {
    // With WNOHANG, waitpid gives 0 while the child runs; a wait broken by a signal is simply
    // repeated.
    pid_t got = ::waitpid(pid, &status, block ? 0 : WNOHANG);
    if (got == pid) return status;
    if (got == 0) return std::nullopt;
    if (errno != EINTR) return -1;  // no such child any more
  }
}

}  // namespace

WavePlayer::WavePlayer(std::string program, std::vector<std::string> words, double timeLimitSeconds)
    : program_(std::move(program)), words_(std::move(words)), limit_(timeLimitSeconds) {}

WavePlayer::~WavePlayer() { stop(); }

void WavePlayer::stop() {
  if (playing_ <= 0) return;
  // A child that has already ended is collected here and gets no signal. One still running has not
  // been waited for, so its id cannot yet belong to another process.
  if (!reap(playing_, false)) {
    ::kill(playing_, SIGKILL);
    reap(playing_, true);
  }
  playing_ = -1;
}

bool WavePlayer::play(const std::optional<std::string>& file, bool wait) {
  // Comes before the checks, so a call with a missing file also ends the earlier sound.
  stop();
  if (!file) return false;
  const std::string path = fs::mapPath(*file);
  if (!regularFile(path)) return false;

  std::vector<std::string> words{program_};
  words.insert(words.end(), words_.begin(), words_.end());
  // A name that begins with "-" would read as one of the player's options.
  words.push_back(path[0] == '-' ? "./" + path : path);
  // The pointers lead into the strings of words, which must stay unchanged until the spawn.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The player's chatter would land on the console's screen.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  int failed = program_.find('/') == std::string::npos
                   ? posix_spawnp(&pid, program_.c_str(), &actions, nullptr, argv.data(), environ)
                   : posix_spawn(&pid, program_.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // A spawn can succeed and the program still fail to start; the child then exits with 127, which
  // only a waiting call sees as not played.
  if (failed) return false;
  if (!wait) {
    playing_ = pid;
    return true;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit_);
  for (;;) {
    if (std::optional<int> status = reap(pid, false))
      return WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      reap(pid, true);
      return false;
    }
    struct timespec pause {0, 5'000'000};
    ::nanosleep(&pause, nullptr);
  }
}

namespace {
std::unique_ptr<Sound>& slot() {
  static std::unique_ptr<Sound> sound;
  return sound;
}
}  // namespace

Sound& current() {
  if (!slot()) {
    const std::string program = fs::getEnv("TAVRO_WAVE_PLAYER");
    slot() = program.empty() ? std::make_unique<WavePlayer>() : std::make_unique<WavePlayer>(program);
  }
  return *slot();
}

// Destroying the previous WavePlayer kills a sound it still has running. After nullptr, the next
// current() reads the environment variable again.
void install(std::unique_ptr<Sound> sound) { slot() = std::move(sound); }

}  // namespace tavro::sound
