#include "platform/sound/wave_player.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/fs/testing/fixture.h"

namespace tavro::sound {
namespace {

// A stand-in player: records its words, then sleeps and exits as told.
class WavePlayerTest : public ::testing::Test {
 protected:
  // The files are made under relative names but read through folder.path(), so the temporary
  // folder has to be the working directory.
  void SetUp() override {
    std::ofstream("player") << "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/played\"\nsleep ${PLAYER_SLEEP:-0}\n"
                               "exit ${PLAYER_EXIT:-0}\n";
    ::chmod("player", 0755);
    std::ofstream("tada.wav") << "RIFF";
    player = folder.path() + "/player";
  }
  void TearDown() override {
    ::unsetenv("PLAYER_SLEEP");
    ::unsetenv("PLAYER_EXIT");
  }
  // Gives an empty string when there is no record, which is how a player that never started shows.
  std::string played() {
    std::ifstream in(folder.path() + "/played");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::testing::TempFolder folder;
  std::string player;
};

TEST_F(WavePlayerTest, ThePlayerGetsTheFileAndItsResultCounts) {
  struct Case {
    const char* exitCode;
    const char* file;
    bool played;
    bool started;
  };
  const Case cases[] = {
      {"0", "tada.wav", true, true},
      {"0", "TADA.WAV", true, true},  // names resolve in any letter case
      {"1", "tada.wav", false, true},
      {"0", "missing.wav", false, false},
      {"0", "", false, false},
      {"0", ".", false, false},  // a folder is no wave file
  };
  for (const Case& c : cases) {
    // Without this, a case that starts no player would read the record of the case before it.
    std::remove("played");
    ::setenv("PLAYER_EXIT", c.exitCode, 1);
    WavePlayer p(player, {"-q"});
    EXPECT_EQ(p.play(std::string(c.file), true), c.played) << c.file << " " << c.exitCode;
    EXPECT_EQ(played(), c.started ? std::string("-q tada.wav\n") : "") << c.file;
  }
}

TEST_F(WavePlayerTest, AMissingPlayerPlaysNothing) {
  // A path with "/" is spawned directly and a bare name is searched on PATH; both ways have to
  // fail.
  EXPECT_FALSE(WavePlayer(folder.path() + "/no-such-player").play(std::string("tada.wav"), true));
  EXPECT_FALSE(WavePlayer("no-such-player-on-path").play(std::string("tada.wav"), true));
}

TEST_F(WavePlayerTest, AFileNameIsNeverTakenForAnOption) {
  std::ofstream("-h.wav") << "RIFF";
  EXPECT_TRUE(WavePlayer(player, {}).play(std::string("-h.wav"), true));
  EXPECT_EQ(played(), "./-h.wav\n");
}

TEST_F(WavePlayerTest, APlayerPastTheTimeLimitIsKilled) {
  ::setenv("PLAYER_SLEEP", "30", 1);
  WavePlayer p(player, {}, 0.2);
  EXPECT_FALSE(p.play(std::string("tada.wav"), true));
  // waitpid would give 0 for a child still running and its id for one not yet collected; -1 with
  // ECHILD means there is no child at all.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);  // nothing left behind
  EXPECT_EQ(errno, ECHILD);
}

// A process that has ended and been reaped, or left as nobody's zombie, is not alive.
bool alive(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidText, name, state;
  return stat >> pidText >> name >> state && state != "Z";
}

TEST_F(WavePlayerTest, ANamedPlayerGetsTheFileNameAlone) {
  // A player that logs its words and, like most, refuses an option it does not know.
  std::ofstream("strict") << "#!/bin/sh\nfor w in \"$@\"; do echo \"[$w]\"; done > \"$(dirname \"$0\")/played\"\n"
                             "case \"$1\" in -*) exit 2;; esac\nexit 0\n";
  ::chmod("strict", 0755);
  ::setenv("TAVRO_WAVE_PLAYER", (folder.path() + "/strict").c_str(), 1);
  install(nullptr);
  EXPECT_TRUE(current().play(std::string("tada.wav"), true));
  EXPECT_EQ(played(), "[tada.wav]\n");
  ::unsetenv("TAVRO_WAVE_PLAYER");
  install(nullptr);
}

TEST_F(WavePlayerTest, AtTheTimeLimitWhatThePlayerStartedEndsToo) {
  // The player hands the sound to a child of its own and waits for it.
  std::ofstream("forking") << "#!/bin/sh\nsleep 30 &\necho $! > \"$(dirname \"$0\")/child\"\nwait\n";
  ::chmod("forking", 0755);
  for (bool wait : {true, false}) {
    std::remove("child");
    WavePlayer p(folder.path() + "/forking", {}, 0.5);
    EXPECT_EQ(p.play(std::string("tada.wav"), wait), !wait);
    if (!wait) {
      for (int i = 0; i < 100 && !std::ifstream("child"); ++i) ::usleep(20000);
      p.play(std::nullopt, true);  // stops the one playing
    }
    pid_t child = 0;
    std::ifstream("child") >> child;
    ASSERT_GT(child, 0) << wait;
    for (int i = 0; i < 100 && alive(child); ++i) ::usleep(20000);  // init reaps it
    EXPECT_FALSE(alive(child)) << "the player's child outlived it, wait " << wait;
  }
}

TEST_F(WavePlayerTest, ASoundStartedWithoutWaitingStopsOnTheNextCall) {
  ::setenv("PLAYER_SLEEP", "30", 1);
  WavePlayer p(player, {});
  EXPECT_TRUE(p.play(std::string("tada.wav"), false));
  // p is still alive at the checks below, so it is this call and not the destructor that ends the
  // player.
  EXPECT_FALSE(p.play(std::nullopt, true));  // no name: stops the one playing
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace tavro::sound
