// Running a program without a shell, in a process group of its own, with a time limit:
// the one runner for the wave player and the spreadsheet's converter.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace tavro::process {

struct ChildOutcome {
  bool started = false;
  int startError = 0;     // errno when it could not start
  bool timedOut = false;  // killed at the time limit
  bool stopped = false;   // killed because `stop` said so
  int exitCode = -1;      // the exit status, or -1 when it ended by a signal
};

// A started program: argv[0] (looked up in PATH when it holds no "/") with standard
// input from /dev/null and standard output and error into `outputPath` ("/dev/null"
// to drop them). Whatever it leaves running in its group ends with it.
class Child {
 public:
  Child() = default;
  Child(const std::vector<std::string>& argv, const std::string& outputPath);
  ~Child() { stop(); }
  Child(Child&& other) noexcept;
  Child& operator=(Child&& other) noexcept;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  int startError() const { return startError_; }
  // Waits until the program ends, the time limit passes or `stop`, asked while it runs,
  // says so (the caller is ending); either way its whole group is killed and it is reaped.
  ChildOutcome wait(double timeLimitSeconds, const std::function<bool()>& stop = {});
  // Kills the whole group now and reaps the program (nothing once it has been waited for).
  void stop();

 private:
  // Kills the group, then reaps: the group id cannot pass to another process first.
  int endGroup();
  pid_t pid_ = -1;
  int startError_ = 0;
};

// Starts the program and waits for it.
ChildOutcome runChild(const std::vector<std::string>& argv, const std::string& outputPath, double timeLimitSeconds,
                      const std::function<bool()>& stop = {});

}  // namespace tavro::process
