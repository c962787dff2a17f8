#include "runtime/program.h"

#include <cstdio>
#include <map>

#include "runtime/dates.h"
#include "runtime/end_signals.h"
#include "runtime/error.h"
#include "runtime/variables.h"

namespace tavro {

namespace {
std::map<int, std::function<void()>>& hooks() {
  static std::map<int, std::function<void()>> h;
  return h;
}
int gNextHook = 1;
double gSeed = 1;

void startUp() {
  vars::clearAll();
  dates::setFormat("mm/dd/yy");
  dates::setEpoch(1900);
  gSeed = 1;
  setNetworkError(false);
}

void runEndHooks() {
  auto& h = hooks();
  while (!h.empty()) {
    auto last = std::prev(h.end());
    // The hook leaves the map before it runs, so a throwing hook is not run twice and a hook may
    // add or remove others; one added here still runs.
    std::function<void()> hook = std::move(last->second);
    h.erase(last);
    try {
      hook();
    } catch (...) {
      // Ending goes on: the other hooks still close and delete what they own.
    }
  }
  vars::clearAll();
}

// A failure that reached the top: nothing can repeat or skip it any more.
int lastResort(const RuntimeError& e) {
  RuntimeError final = e;
  final.retry(false).defaultable(false);
  try {
    handleError(final);
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
  return 1;
}
}  // namespace

int runProgram(const std::function<void()>& entry) {
  startUp();
  int code = 0;
  try {
    entry();
    endIfSignalled();  // one that came while the last steps held it
  } catch (const ProgramExit& exit) {
    code = exit.code;
  } catch (const RuntimeError& e) {
    code = lastResort(e);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    code = 1;
  }
  runEndHooks();
  return code;
}

int runProgram(int argc, char** argv,
               const std::function<void(const std::vector<std::string>&)>& entry) {
  installEndSignals();
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return runProgram([&] { entry(args); });
}

int addEndHook(std::function<void()> hook) {
  int id = gNextHook++;
  hooks()[id] = std::move(hook);
  return id;
}

void removeEndHook(int id) { hooks().erase(id); }

double& randomSeed() { return gSeed; }

}  // namespace tavro
