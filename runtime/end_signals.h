// Ending on a hang-up or a polite kill (SIGHUP, SIGTERM, SIGINT) as on Quit: the signal
// only leaves a mark, and the program ends at its next key wait or printed record by
// the ProgramExit that Quit throws, so that tables are closed, scratch files deleted and
// the terminal restored on the way out.
#pragma once

namespace tavro {

// Installs the handlers; a signal the program was started with ignored (nohup) stays
// ignored. Waits that the signal interrupts are not restarted.
void installEndSignals();

// The signal that arrived and has not yet ended the program, 0 when none.
int pendingEndSignal();

// Throws ProgramExit{128 + signal} once a signal has arrived, unless a hold is alive;
// only once, so that what runs on the way out is never cut short.
void endIfSignalled();

// While one lives, a signal waits: the steps between a report printed whole and its
// deletion run together.
class EndSignalHold {
 public:
  EndSignalHold();
  ~EndSignalHold();
  EndSignalHold(const EndSignalHold&) = delete;
  EndSignalHold& operator=(const EndSignalHold&) = delete;
};

// Test seam: marks a signal as if it had arrived (0 clears the mark).
void markEndSignal(int signal);

}  // namespace tavro
