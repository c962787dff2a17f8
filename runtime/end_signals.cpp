/*
 * The handler only stores a signal number; ordinary code polls it through endIfSignalled, which
 * turns it into an exception where unwinding is possible.
 */
#include "runtime/end_signals.h"

#include <signal.h>

#include "runtime/error.h"

namespace tavro {
namespace {

volatile sig_atomic_t gSignal = 0;
// Set just before the throw, so polls during unwinding see 0 and throw nothing more.
bool gEnding = false;
int gHolds = 0;

extern "C" void onEndSignal(int signal) { gSignal = signal; }

}  // namespace

void installEndSignals() {
  for (int signal : {SIGHUP, SIGTERM, SIGINT}) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked key wait returns and looks at the mark
    sigaction(signal, &action, nullptr);
  }
}

int pendingEndSignal() { return gEnding ? 0 : static_cast<int>(gSignal); }

void endIfSignalled() {
  const int signal = pendingEndSignal();
  if (signal == 0 || gHolds > 0) return;
  gEnding = true;
  // The shell's convention for death by signal: SIGTERM, 15, gives 143.
  throw ProgramExit{128 + signal};
}

// A count, so nested holds release only with the outermost.
EndSignalHold::EndSignalHold() { ++gHolds; }
EndSignalHold::~EndSignalHold() { --gHolds; }

void markEndSignal(int signal) {
  gSignal = signal;
  gEnding = false;
}

}  // namespace tavro
