/*
 * Runs BMP tags and direct drawPicture calls on real files in a scratch folder, then checks the
 * recorded marks, the position, the caller's array and what is left on disk. Tests going through
 * runFunctionTag see failures handled, while those calling drawPicture see the RuntimeError
 * itself. The fixture writes LOGO.BMP for all of them; other files are made by the test that needs
 * them.
 */
#include "engine/function_tags/picture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/function_tags/function_tags.h"
#include "engine/job/testing/drawing_fixture.h"
#include "platform/printing/testing/image_files.h"
#include "platform/printing/testing/pdf_inspect.h"

namespace tavro::engine {
namespace {

using Kind = printing::Mark::Kind;
namespace pictures = printing::image_files;
namespace stdfs = std::filesystem;

// Each test runs in a fresh current folder, since picture names are relative to it.
class PictureTag : public testing::DrawingJob {
 protected:
  // The old folder is saved before the change. TAVROTMP is unset so that the scratch folder falls
  // back to "TEMP\" below the current one, whatever the environment holds.
  PictureTag() : saved_(stdfs::current_path()) {
    stdfs::current_path(dir.path());
    unsetenv("TAVROTMP");
    pictures::write("LOGO.BMP", pictures::bmp(4, 3));
  }
  // Runs before `dir` is destroyed, so the process has left the scratch folder by then.
  ~PictureTag() override { stdfs::current_path(saved_); }

  printing::inspect::ScratchDir dir;

 private:
  stdfs::path saved_;
};

// At 600 pixels per inch, 30 mm is 708.7 and becomes 709, and 18 mm is 425.2 and becomes 425. In
// the row with both a scale of 2 and millimetres the scale has no effect: the width is still 709.
// A scale touches sizes alone, so x and y stay 10 and 20 in the row with 0.5.
TEST_F(PictureTag, PlacementInPixelsScaledOrInMillimetres) {
  pictures::write("LOGO.PNG", pictures::png(5, 5));
  pictures::write("FOTO.BMP", pictures::jpeg(6, 4));  // told by its content, not its name
  struct Case {
    const char* tag;
    int x, y, w, h;  // -1: the current x, or y one character height up
  } cases[] = {
      {"[*BMP('LOGO.BMP', {,,30,18},,.T.)]", -1, -1, 709, 425},
      {"[*BMP('LOGO.BMP', {,,310,170},14)]", -1, -1, 4340, 2380},
      {"[*BMP('logo.bmp', {0,0,100,100})]", -1, -1, 100, 100},
      {"[*BMP('LOGO.BMP', {50,60,100,100})]", 50, 60, 100, 100},
      {"[*BMP('LOGO.BMP', {10,20,30,40},2,.T.)]", 236, 472, 709, 945},
      {"[*BMP('LOGO.BMP', {10,20,30,41},0.5)]", 10, 20, 15, 20},
      {"[*BMP('LOGO.PNG', {10,20,30,40})]", 10, 20, 30, 40},
      {"[*BMP('FOTO.BMP', {10,20,30,40})]", 10, 20, 30, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    rec.recorder->marks.clear();
    // A position away from the defaults, so that the rows with an empty or zero x and y show where
    // it was used.
    surface().SetPos(1000, 2000);
    runFunctionTag(c.tag, job);
    auto drawn = marks(Kind::Picture);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].x, c.x < 0 ? 1000 : c.x);
    EXPECT_EQ(drawn[0].y, c.y < 0 ? 2000 - surface().CharHeight() : c.y);
    EXPECT_EQ(std::pair(drawn[0].w, drawn[0].h), std::pair(c.w, c.h));
    EXPECT_EQ(std::pair(surface().PosX(), surface().PosY()), std::pair(1000, 2000));
  }
}

TEST_F(PictureTag, TheCallersRectangleHoldsThePixelsUsed) {
  surface().SetPos(1000, 2000);
  // `rect` and its copy in `args` refer to the same array, which is how the test sees what
  // drawPicture wrote.
  Value rect = Value::array({Value(), Value(25.4), Value(10), Value(20)});
  std::vector<Value> args = {Value("LOGO.BMP"), rect, Value(3)};
  drawPicture(surface(), args);
  // The NIL x became the current 1000, y kept its fraction and was not scaled, and the sizes were
  // multiplied by 3.
  EXPECT_EQ(*rect.asArray(), (Array{Value(1000), Value(25.4), Value(30), Value(60)}));
  // No size at all shows nothing, and is no error.
  rec.recorder->marks.clear();
  std::vector<Value> noSize = {Value("LOGO.BMP"), Value::array({Value(1), Value(2), Value(), Value()})};
  drawPicture(surface(), noSize);
  EXPECT_TRUE(marks(Kind::Picture).empty());
}

TEST_F(PictureTag, FilesThatAreNoWholePicturePrintAPlaceholder) {
  pictures::write("EMPTY.BMP", "");
  pictures::write("TEXT.BMP", "BMnot really a bitmap");
  std::string png = pictures::png(40, 40);
  pictures::write("CUT.PNG", png.substr(0, png.size() / 2));
  // The header claims far more pixels than the file holds, so the size has to be refused rather
  // than believed.
  pictures::write("HUGE.BMP", pictures::bmp(2, 2, 100000, 100000));  // declares ten giga pixels
  stdfs::create_directory("PASTA.BMP");
  ASSERT_EQ(mkfifo("FILA.BMP", 0600), 0);  // opening must not wait for a writer
  // A name that is not text, such as 12, counts as blank. The last tag has 7 for a rectangle, yet
  // no failure follows, because the placeholder is printed before the rectangle is read.
  for (const char* tag : {"[*BMP('NADA.BMP', {1,2,3,4})]", "[*BMP('EMPTY.BMP', {1,2,3,4})]",
                          "[*BMP('TEXT.BMP', {1,2,3,4})]", "[*BMP('CUT.PNG', {1,2,3,4})]",
                          "[*BMP('HUGE.BMP', {1,2,3,4})]", "[*BMP('PASTA.BMP', {1,2,3,4})]",
                          "[*BMP('FILA.BMP', {1,2,3,4})]", "[*BMP(12, {1,2,3,4})]", "[*BMP('', 7)]"}) {
    SCOPED_TRACE(tag);
    rec.recorder->marks.clear();
    surface().SetPos(1000, 2000);
    runFunctionTag(tag, job);
    auto texts = rec.recorder->texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "<img>");
    EXPECT_EQ(std::pair(texts[0].x, texts[0].y), std::pair(1000, 2000));
    EXPECT_EQ(surface().PosX(), 1000 + surface().GetTextWidth("<img>"));
    EXPECT_TRUE(marks(Kind::Picture).empty());
  }
}

// The rows are a rectangle that is too short, one that is no array, a NIL width to be measured, a
// NIL height to be scaled, and a text for x.
TEST_F(PictureTag, ABadRectangleForALoadedPictureIsARunTimeFailure) {
  const Value nil;
  const std::vector<std::vector<Value>> bad = {
      {Value("LOGO.BMP"), Value::array({Value(1), Value(2), Value(3)})},
      {Value("LOGO.BMP"), Value(5)},
      {Value("LOGO.BMP"), Value::array({nil, nil, nil, Value(10)}), nil, Value(true)},
      {Value("LOGO.BMP"), Value::array({nil, nil, Value(10), nil}), Value(2)},
      {Value("LOGO.BMP"), Value::array({Value("a"), nil, Value(10), Value(10)})},
  };
  for (auto args : bad) EXPECT_THROW(drawPicture(surface(), args), RuntimeError);
  EXPECT_TRUE(marks(Kind::Picture).empty());
}

TEST_F(PictureTag, ThrowAwayPicturesAreDeletedOnlyFromTheCurrentOrScratchFolder) {
  stdfs::create_directories("SUB");
  stdfs::create_directories("TEMP");
  stdfs::create_directories("XT");
  // The closing slash matters: only the part up to the last separator is taken as the scratch
  // folder.
  vars::declarePrivate("XTEMP", Value(dir / "XT/"));
  const std::string bmp = pictures::bmp(2, 2), png = pictures::png(2, 2);
  // Three rows carry the less obvious rules. A twin that does not load as a picture stays, a main
  // file that does not load protects its good twin as well, and "CB0" counts only at the start of
  // the base name.
  struct Case {
    const char* name;       // as the tag names it
    const char* file;       // as it lies on disk
    std::string bytes;
    const char* twin;       // the ".PNG" beside it, or ""
    std::string twinBytes;
    bool deleted, twinDeleted;
  } cases[] = {
      {"cb0123.bmp", "cb0123.bmp", bmp, "cb0123.PNG", png, true, true},
      {"CB0200.BMP", "CB0200.BMP", bmp, "", "", true, false},
      {"cb0300.bmp", "cb0300.bmp", bmp, "cb0300.PNG", "no picture", true, false},
      {"CB0400.BMP", "CB0400.BMP", "no picture", "CB0400.PNG", png, false, false},
      {"TEMP\\cb0500.bmp", "TEMP/cb0500.bmp", bmp, "TEMP/cb0500.PNG", png, true, true},
      {"", "XT/cb0600.bmp", bmp, "", "", true, false},  // name: XTEMP + file
      {"SUB\\cb0700.bmp", "SUB/cb0700.bmp", bmp, "SUB/cb0700.PNG", png, false, false},
      {"logo2.bmp", "logo2.bmp", bmp, "logo2.PNG", png, false, false},
      {"xcb0800.bmp", "xcb0800.bmp", bmp, "", "", false, false},
  };
  for (const Case& c : cases) {
    // An empty name stands for the full path, which cannot be written in the table because the
    // scratch folder is known only at run time.
    const std::string name = *c.name ? c.name : dir / c.file;
    SCOPED_TRACE(name);
    pictures::write(c.file, c.bytes);
    if (*c.twin) pictures::write(c.twin, c.twinBytes);
    runFunctionTag("[*BMP('" + name + "', {1,2,3,4})]", job);
    EXPECT_EQ(!stdfs::exists(c.file), c.deleted);
    if (*c.twin) {
      EXPECT_EQ(!stdfs::exists(c.twin), c.twinDeleted);
    }
  }
}

// On POSIX systems a file's own mode does not prevent its removal from a writable folder, so the
// refusal has to come from fs::remove.
TEST_F(PictureTag, ReadOnlyThrowAwayPicturesStay) {
  pictures::write("cb0900.bmp", pictures::bmp(2, 2));
  chmod("cb0900.bmp", 0444);
  runFunctionTag("[*BMP('cb0900.bmp', {1,2,3,4})]", job);
  EXPECT_TRUE(stdfs::exists("cb0900.bmp"));
  EXPECT_EQ(marks(Kind::Picture).size(), 1u);
}

}  // namespace
}  // namespace tavro::engine
