/*
 * Runs real shell commands through runChild and Child and checks the outcome, the captured output
 * and that no background process survives. The group tests have the shell write the pid of a sleep
 * to the log, which endsSoon reads back and watches through /proc. They cover the three ways a
 * group ends: at the time limit, after the program's own exit and when a Child is destroyed.
 */
#include "platform/process/child_process.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tavro::process {
namespace {

// A file for the child's output, removed afterwards.
struct Log {
  Log() {
    // mkstemp replaces the X's in place, so the name needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "tavro-child-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd >= 0) ::close(fd);
    path = pattern;
  }
  ~Log() { std::remove(path.c_str()); }
  std::string path;
};

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool alive(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidText, name, state;
  // The third field is the process state; Z, a zombie, counts as ended.
  return stat >> pidText >> name >> state && state != "Z";
}

// The pid a script wrote, once it has; then whether it is gone soon after.
bool endsSoon(const std::string& file) {
  pid_t pid = 0;
  // Up to 100 tries of 20 ms, about 2 seconds, for the pid to appear; the next loop allows as long
  // again for the process to go.
  for (int i = 0; i < 100 && !(std::ifstream(file) >> pid); ++i) ::usleep(20000);
  if (pid <= 0) return false;
  for (int i = 0; i < 100 && alive(pid); ++i) ::usleep(20000);
  return !alive(pid);
}

TEST(ChildProcess, WordsGoUnchangedAndTheOutcomeCounts) {
  Log log;
  // The word after the script becomes $0. Were the words parsed by another shell on the way, $HOME
  // would expand and the semicolon would split them.
  ChildOutcome run = runChild({"sh", "-c", "printf '[%s]' \"$0\"; echo erro >&2; exit 3", "a $HOME; b"}, log.path, 10);
  EXPECT_TRUE(run.started);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(slurp(log.path), "[a $HOME; b]erro\n");

  ChildOutcome missing = runChild({"no-such-program-anywhere"}, "/dev/null", 10);
  EXPECT_FALSE(missing.started);
  EXPECT_EQ(missing.startError, ENOENT);
}

TEST(ChildProcess, TheWholeGroupEndsAtTheLimitAndAfterTheProgram) {
  {
    Log log;
    // The shell's wait keeps it alive past 0.3 seconds, so the limit ends it while the sleep is
    // still running.
    ChildOutcome slow = runChild({"sh", "-c", "sleep 30 & echo $!; wait"}, log.path, 0.3);
    EXPECT_TRUE(slow.timedOut);
    EXPECT_EQ(slow.exitCode, -1);
    EXPECT_TRUE(endsSoon(log.path));
  }
  {
    Log log;
    // Without wait the shell exits at once with 0 and leaves the sleep behind in its group.
    ChildOutcome quick = runChild({"sh", "-c", "sleep 30 & echo $!"}, log.path, 10);
    EXPECT_EQ(quick.exitCode, 0);
    EXPECT_TRUE(endsSoon(log.path));
  }
  Log log;
  {
    Child started({"sh", "-c", "sleep 30 & echo $!; wait"}, log.path);
    ASSERT_TRUE(started.started());
    // The pid must be in the log before the Child is dropped, or endsSoon would have nothing to
    // read.
    for (int i = 0; i < 100 && slurp(log.path).empty(); ++i) ::usleep(20000);
  }  // dropped: stopped
  EXPECT_TRUE(endsSoon(log.path));
}

TEST(ChildProcess, StopEndsARunningProgramAtOnce) {
  Log log;
  int asked = 0;
  // Asked once per polling round, the callback says yes the fourth time, after three pauses of 5
  // ms and far from the 60-second limit.
  ChildOutcome run = runChild({"sleep", "30"}, log.path, 60, [&] { return ++asked > 3; });
  EXPECT_TRUE(run.started);
  EXPECT_TRUE(run.stopped);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, -1);

  run = runChild({"true"}, log.path, 60, [] { return false; });
  EXPECT_FALSE(run.stopped);
  EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
}  // namespace tavro::process
