// Start-up and end of a program: every main() runs its entry through runProgram.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tavro {

// Sets the start-up defaults (date format "mm/dd/yy" with epoch 1900, random seed 1, no
// variables), runs `entry`, then the end hooks, on every path. Returns the exit code: 0,
// the code given to endProgram, or 1 after Quit or a failure nothing handled.
int runProgram(const std::function<void()>& entry);
int runProgram(int argc, char** argv,
               const std::function<void(const std::vector<std::string>&)>& entry);

// Something to do when the program ends (close tables, delete scratch files, restore the
// terminal). Hooks run once, last added first; a failing hook does not stop the others.
// Returns an id for removeEndHook.
int addEndHook(std::function<void()> hook);
void removeEndHook(int id);

// The random seed of RAN: one double for the whole program, 1 at start.
double& randomSeed();

}  // namespace tavro
