#include "platform/sound/wave_player.h"

#include <sys/stat.h>

#include "platform/fs/files.h"
#include "platform/fs/path.h"

namespace tavro::sound {
namespace {

// stat follows links, so a link to a regular file passes; an empty name, a folder or a device does
// not.
bool regularFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

WavePlayer::WavePlayer(std::string program, std::vector<std::string> words, double timeLimitSeconds)
    : program_(std::move(program)), words_(std::move(words)), limit_(timeLimitSeconds) {}

bool WavePlayer::play(const std::optional<std::string>& file, bool wait) {
  playing_.stop();
  if (!file) return false;
  const std::string path = fs::mapPath(*file);
  if (!regularFile(path)) return false;

  std::vector<std::string> words{program_};
  words.insert(words.end(), words_.begin(), words_.end());
  // A name that begins with "-" would read as one of the player's options.
  words.push_back(path[0] == '-' ? "./" + path : path);
  // The player's chatter would land on the console's screen.
  process::Child player(words, "/dev/null");
  if (!player.started()) return false;
  if (!wait) {
    playing_ = std::move(player);
    return true;
  }
  const process::ChildOutcome ended = player.wait(limit_);
  return !ended.timedOut && ended.exitCode == 0;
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
    // aplay's -q is aplay's own: another player might refuse it.
    slot() = program.empty() ? std::make_unique<WavePlayer>() : std::make_unique<WavePlayer>(program, std::vector<std::string>{});
  }
  return *slot();
}

// Destroying the previous WavePlayer kills a sound it still has running. After nullptr, the next
// current() reads the environment variable again.
void install(std::unique_ptr<Sound> sound) { slot() = std::move(sound); }

}  // namespace tavro::sound
