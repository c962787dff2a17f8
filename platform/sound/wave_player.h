// Wave files played by a player program (aplay by default), started without a shell.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/process/child_process.h"

namespace tavro::sound {

// What the sound routine needs: play a file (nullopt stops the sound that is playing).
class Sound {
 public:
  virtual ~Sound() = default;
  // True when the sound was played (or, without waiting, started).
  virtual bool play(const std::optional<std::string>& file, bool wait) = 0;
};

class WavePlayer : public Sound {
 public:
  // The program (searched on PATH when it has no "/") and the words before the file.
  explicit WavePlayer(std::string program = "aplay", std::vector<std::string> words = {"-q"},
                      double timeLimitSeconds = 30);
  // A missing file or player plays nothing. Waiting, a player still running at the
  // time limit is killed with all it started, and the sound counts as not played.
  bool play(const std::optional<std::string>& file, bool wait) override;

 private:
  std::string program_;
  std::vector<std::string> words_;
  double limit_;
  process::Child playing_;  // a sound started without waiting
};

// The program's sound: aplay, quiet, or the program that TAVRO_WAVE_PLAYER names, given
// the file name alone.
Sound& current();
// Puts another in place (tests); nullptr goes back to the program's own.
void install(std::unique_ptr<Sound> sound);

}  // namespace tavro::sound
