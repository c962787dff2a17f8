// Running a program without a shell, in a process group of its own, with a time limit.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tavro::automation {

struct ChildOutcome {
  bool started = false;
  int startError = 0;     // errno when it could not start
  bool timedOut = false;  // killed at the time limit
  bool stopped = false;   // killed because `stop` said so
  int exitCode = -1;      // the exit status, or -1 when it ended by a signal
};

// Runs argv[0] (looked up in PATH when it holds no "/") with standard input from
// /dev/null and standard output and error into `logPath`. When the time limit passes,
// the whole group is killed; what the program left running is killed when it ends.
// `stop`, asked while the program runs, kills it sooner (the caller is ending).
ChildOutcome runChild(const std::vector<std::string>& argv, const std::string& logPath, int timeLimitSeconds,
                      const std::function<bool()>& stop = {});

}  // namespace tavro::automation
