/*
 * Checks the face cache with real files in a temporary folder, so that no test depends on the
 * machine's fonts. A new FaceCache on the same file stands for a later run: it can only know what
 * an earlier object wrote. The first test covers what is kept and what makes it void, the second
 * an unwritable place.
 */
#include "platform/printing/face_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <fstream>
#include <functional>

#include "platform/fs/testing/fixture.h"

namespace tavro::printing {
namespace {

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Sets a path's modification time, so that a change shows whatever the clock's grain.
void setTime(const std::string& path, long seconds) {
  utimbuf times{seconds, seconds};
  ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

TEST(FaceCache, AnswersHoldUntilTheConfigurationOrTheFontFileChanges) {
  fs::testing::TempFolder tmp;
  const std::string dir = tmp.path();
  ::mkdir((dir + "/conf.d").c_str(), 0755);
  writeText(dir + "/face.ttf", "outlines");
  // The second path does not exist at first; the loop below creates it, since a watched path that
  // appears must void the answers too.
  const std::vector<std::string> watched = {dir + "/conf.d", dir + "/missing.conf"};
  const std::string file = dir + "/cache/tavro/faces";
  const FaceChoice mono{dir + "/face.ttf", 2, "Liberation Mono", 200, 100};
  {
    FaceCache cache(file, watched);
    EXPECT_FALSE(cache.find("Courier New|b"));
    cache.remember("Courier New|b", mono);
    cache.remember("odd\nname|", mono);  // a name the file cannot hold stays out of it
  }
  {
    FaceCache cache(file, watched);
    auto kept = cache.find("Courier New|b");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->path, mono.path);
    EXPECT_EQ(kept->index, 2);
    EXPECT_EQ(kept->family, "Liberation Mono");
    EXPECT_EQ(kept->weight, 200);
    EXPECT_EQ(kept->slant, 100);
    EXPECT_FALSE(cache.find("odd\nname|"));
    EXPECT_FALSE(cache.find("Courier New|"));
  }
  struct Change {
    const char* what;
    std::function<void()> make;
  } changes[] = {
      {"a configuration folder's time", [&] { setTime(dir + "/conf.d", 1000); }},
      {"a configuration file made", [&] { writeText(dir + "/missing.conf", "<fontconfig/>"); }},
      {"the font file rewritten", [&] { writeText(dir + "/face.ttf", "other outlines"); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    // Writes the answer afresh each round, and the next line proves it is found, so the miss after
    // the change comes from that change alone and not from an earlier round.
    FaceCache(file, watched).remember("Courier New|b", mono);
    ASSERT_TRUE(FaceCache(file, watched).find("Courier New|b"));
    c.make();
    EXPECT_FALSE(FaceCache(file, watched).find("Courier New|b"));
  }
}

TEST(FaceCache, ACacheThatCannotBeWrittenStillAnswersInTheRun) {
  fs::testing::TempFolder tmp;
  writeText(tmp.path() + "/face.ttf", "outlines");
  writeText(tmp.path() + "/blocker", "a file where the folder would be");
  // A plain file stands where a folder is needed, so nothing can be written below it.
  FaceCache cache(tmp.path() + "/blocker/tavro/faces", {});
  cache.remember("Arial|", {tmp.path() + "/face.ttf", 0, "Liberation Sans", 80, 0});
  EXPECT_TRUE(cache.find("Arial|"));
  EXPECT_FALSE(FaceCache(tmp.path() + "/blocker/tavro/faces", {}).find("Arial|"));
}

}  // namespace
}  // namespace tavro::printing
