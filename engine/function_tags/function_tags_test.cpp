/*
 * Sends bracket text through runFunctionTag and checks what reaches the print surface. The
 * DrawingJob fixture supplies the job, the surface and a recorder; results are read back from the
 * recorded marks, the position, the font and the line height. Cases in a table share one surface,
 * so each loop sets a known state first. The last tests cover a missing job, a failing routine and
 * calls by name.
 */
#include "engine/function_tags/function_tags.h"

#include <gtest/gtest.h>

#include "engine/job/testing/drawing_fixture.h"
#include "runtime/expr_eval.h"
#include "runtime/routines.h"
#include "runtime/testing/fixture.h"

namespace tavro::engine {
namespace {

using Kind = printing::Mark::Kind;

class FunctionTags : public testing::DrawingJob {};

// Geometry is compared after coordinate() has made it whole: 1.9 becomes 1, a blank or NIL becomes
// 0, and -4 stays. ELLIPSE gets a fifth argument, 99, which drawNative does not pass on.
TEST_F(FunctionTags, DrawingTagsDrawAndPutThePositionBackOnItsCell) {
  struct Case {
    const char* bracket;
    Kind kind;
    int x, y, x2, y2, w, h;
    printing::Colour colour;
  } cases[] = {
      {"[*BOX(10,100,4940,200)]", Kind::Box, 10, 100, 4940, 200, 0, 0, 0},
      {"[*BOX(10,100,4940,200,30,40)]", Kind::Box, 10, 100, 4940, 200, 30, 40, 0},
      {"[*BOX( ,100, NIL,200)]", Kind::Box, 0, 100, 0, 200, 0, 0, 0},
      {"[*FILLRECT(10,100,4940,200,8716288)]", Kind::Fill, 10, 100, 4940, 200, 0, 0, 8716288},
      {"[*FILLRECT(10,100,4940,200)]", Kind::Fill, 10, 100, 4940, 200, 0, 0, 0},
      {"[*LINE(1.9,2,300,-4)]", Kind::Line, 1, 2, 300, -4, 0, 0, 0},
      {"[*ARC(5,6,70,80)]", Kind::Arc, 5, 6, 70, 80, 0, 0, 0},
      {"[*ELLIPSE(5,6,70,80,99)]", Kind::Ellipse, 5, 6, 70, 80, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bracket);
    rec.recorder->marks.clear();
    surface().SetFont({.face = "ARIAL"});
    surface().SetPRC(3, 0);
    surface().TextOut("Total geral");  // proportional: ends inside a cell
    const int row = surface().PRow(), column = surface().PCol();
    // The text has to end between two cell corners; on a corner, the position checks below would
    // pass even without the SetPRC in drawNative.
    ASSERT_NE(surface().PosX(), column * surface().CharWidth() + surface().LeftMargin());
    runFunctionTag(c.bracket, job);
    auto drawn = marks(c.kind);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].x, c.x);
    EXPECT_EQ(drawn[0].y, c.y);
    EXPECT_EQ(drawn[0].x2, c.x2);
    EXPECT_EQ(drawn[0].y2, c.y2);
    if (c.kind == Kind::Box) {
      EXPECT_EQ(std::pair(drawn[0].w, drawn[0].h), std::pair(c.w, c.h));
    }
    if (c.kind == Kind::Fill) {
      EXPECT_EQ(drawn[0].colour, c.colour);
    }
    EXPECT_EQ(surface().PosX(), column * surface().CharWidth() + surface().LeftMargin());
    EXPECT_EQ(surface().PosY(), row * surface().LineHeight() + surface().TopMargin());
  }
}

// A pen stays in force until the next SETPEN, which replaces style, width and colour together:
// after the second tag the box has style 0 and colour 0, not 1 and 255.
TEST_F(FunctionTags, SetPenIsUsedByLaterLines) {
  runFunctionTag("[*SETPEN(1,3,255)]", job);
  runFunctionTag("[*LINE(0,0,10,10)]", job);
  runFunctionTag("[*SETPEN(,2)]", job);  // empty positions count as 0
  runFunctionTag("[*BOX(0,0,10,10)]", job);
  auto line = marks(Kind::Line), box = marks(Kind::Box);
  ASSERT_EQ(line.size(), 1u);
  ASSERT_EQ(box.size(), 1u);
  EXPECT_EQ(std::tuple(line[0].pen.style, line[0].pen.width, line[0].pen.colour), std::tuple(1, 3, 255u));
  EXPECT_EQ(std::tuple(box[0].pen.style, box[0].pen.width, box[0].pen.colour), std::tuple(0, 2, 0u));
}

TEST_F(FunctionTags, LineSpacingSetsTheLineHeight) {
  struct Case {
    const char* bracket;
    int height;
  } cases[] = {
      {"[*LS(7.3)]", 82}, {"[*LS(6)]", 100}, {"[*LS(600)]", 1},
      // A height below 1 leaves the one in force.
      {"[*LS(0)]", 75}, {"[*LS(-2)]", 75}, {"[*LS(1200)]", 75},
      {"[*LS('8')]", 75}, {"[*LS()]", 75},
  };
  for (const Case& c : cases) {
    // No accepted row yields 75, so an ignored tag can be told from one that took effect.
    surface().LineHeight(75);
    runFunctionTag(c.bracket, job);
    EXPECT_EQ(surface().LineHeight(), c.height) << c.bracket;
  }
}

// The width is held as a reduced fraction of an inch and turned into pixels afterwards: 12.9 is
// kept as 10/129, and 600 * 10 / 129 = 46.5 gives 46.
TEST_F(FunctionTags, PitchChangesOnlyTheWidthAndTheCharacterSet) {
  struct Case {
    const char* bracket;
    std::pair<int, int> width;
    int charWidth;
  } cases[] = {
      {"[*CPI(25)]", {1, 25}, 24},
      {"[*CPI(2)]", {1, 2}, 300},
      {"[*CPI({3,20})]", {3, 20}, 90},
      // Fractions stay: whole device units per glyph, from the exact width.
      {"[*CPI(12.5)]", {2, 25}, 48},
      {"[*CPI(7.5)]", {2, 15}, 80},
      {"[*CPI({1,12.5})]", {2, 25}, 48},
      {"[*CPI(12.9)]", {10, 129}, 46},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bracket);
    surface().SetFont({.face = "Times New Roman", .points = 9, .width = std::pair{1, 10}, .weight = 700,
                       .italic = true, .charset = 2});
    runFunctionTag(c.bracket, job);
    const auto& spec = surface().font().spec;
    EXPECT_EQ(surface().FontWidth(), c.width);
    EXPECT_EQ(surface().CharWidth(), c.charWidth);
    // pitch() puts charsetOfJob() into its change, so the 2 set above is replaced although the tag
    // names no character set.
    EXPECT_EQ(spec.charset, 255);
    EXPECT_EQ(std::tuple(spec.face, spec.points, spec.weight, spec.italic),
              std::tuple(std::string("Times New Roman"), 9.0, 700, true));
  }
}

// The count of positions decides first: 'ARIAL' with a trailing comma has two and leaves the set
// alone, while a lone face gets 2 or 1 from the search for DINGS.
TEST_F(FunctionTags, FontTagChoosesItsCharacterSet) {
  struct Case {
    const char* bracket;
    const char* face;
    int charset;
  } cases[] = {
      {"[*FON('WEBDINGS',2)]", "WEBDINGS", 2},
      {"[*FON('WINGDINGS')]", "WINGDINGS", 2},
      {"[*FON('MONOTYPE CORSIVA')]", "MONOTYPE CORSIVA", 1},
      {"[*FON('webdings')]", "webdings", 1},  // only the capitals tell a symbol face
      {"[*FON('ARIAL',)]", "ARIAL", 77},      // an empty second position keeps the set
      {"[*FON(\"ARIAL\",0)]", "ARIAL", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bracket);
    // No tag here chooses 77, so finding it afterwards shows that the set was kept.
    surface().SetFont({.face = "Courier New", .points = 11, .width = std::pair{1, 12}, .charset = 77});
    runFunctionTag(c.bracket, job);
    const auto& spec = surface().font().spec;
    EXPECT_EQ(spec.face, c.face);
    EXPECT_EQ(spec.charset, c.charset);
    EXPECT_EQ(spec.points, 11);
    EXPECT_EQ(surface().FontWidth(), std::pair(1, 12));
  }
}

// Malformed brackets and unknown names are mixed with tags whose operation refuses its argument:
// pitch() takes neither a logical nor an array of one element.
TEST_F(FunctionTags, TagsThatAreNotReadableOrNotListedDoNothing) {
  const char* ignored[] = {
      "[*box(10,100,4940,200)]", "[*BO(10,100,4940,200)]", "[*]", "[*FON(ARIAL)]", "[*CB(x)]",
      "[*BOX(1,2,3,4) x]",       "[*BOX 1,2,3,4]",          "[*CPI(.T.)]", "[*CPI({5})]",  "[*FON()]",
      "[*BMP(DIR)]",             "[*LS(1+2)]",              "[*FILLRECT(1,2,3,4,-)]",
  };
  surface().SetPRC(2, 3);
  // A copy from before the first tag; nothing is reset between brackets, so a lasting change would
  // show.
  const auto spec = surface().font().spec;
  for (const char* bracket : ignored) {
    runFunctionTag(bracket, job);
    EXPECT_TRUE(rec.recorder->marks.empty()) << bracket;
    EXPECT_EQ(std::pair(surface().PRow(), surface().PCol()), std::pair(2, 3)) << bracket;
    EXPECT_EQ(surface().font().spec.face, spec.face) << bracket;
    EXPECT_EQ(surface().FontWidth(), std::pair(1, 10)) << bracket;
    EXPECT_EQ(surface().LineHeight(), 100) << bracket;
  }
}

TEST_F(FunctionTags, BarcodeAndPictureNamesTakeAnyLetterCase) {
  runFunctionTag("[*Cb('123456789012',,'EAN13')]", job);
  EXPECT_FALSE(marks(Kind::Fill).empty());
  // The file does not exist, so the placeholder is the sign that the picture routine was reached.
  runFunctionTag("[*bmp('nada.bmp', {,,10,10})]", job);
  auto texts = marks(Kind::Text);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().text, "<img>");
}

// With the printer variable NIL, runFunctionTag returns before it enters the error handler, so the
// requireJobSurface call in BMP is not reached.
TEST_F(FunctionTags, NothingHappensOutsideAPrintJob) {
  vars::assign(jobvar::kPrinter, Value());
  for (const char* bracket : {"[*BOX(1,2,3,4)]", "[*CB('123')]", "[*BMP('x.bmp',{1,2,3,4})]", "[*LS(8)]"})
    EXPECT_NO_THROW(runFunctionTag(bracket, job)) << bracket;
  EXPECT_TRUE(rec.recorder->marks.empty());
}

TEST_F(FunctionTags, ABadArgumentGoesToTheErrorHandler) {
  tavro::testing::ScriptedPresenter presenter({2});  // Default: skip the tag
  setErrorPresenter(&presenter);
  runFunctionTag("[*CB('123',{5})]", job);  // a position needs x and y
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_NE(presenter.shown[0][0].find("CB"), std::string::npos);
  EXPECT_EQ(presenter.offered[0], (std::vector<std::string>{"Quit", "Default"}));
  EXPECT_TRUE(marks(Kind::Fill).empty());
  EXPECT_EQ(surface().bkMode(), 1);
  // The presenter is a local object, so it is taken out before it goes out of scope. With none
  // set, the next failure ends in ProgramExit.
  setErrorPresenter(nullptr);
  EXPECT_THROW(runFunctionTag("[*CB('123',,'EAN13',,,'alto')]", job), ProgramExit);  // no box: Quit
}

TEST_F(FunctionTags, RoutinesAreReachableFromTagActions) {
  registerDrawingRoutines(job);
  for (const char* name : {"CB", "BARRAS", "BMP", "DUPLEX39", "MM2PIXELS", "MAXPROW", "MAXPCOL"})
    EXPECT_NE(Routines::find(name), nullptr) << name;
  EXPECT_EQ(expr::evaluate("MM2PIXELS(oPrinter, 'x', 25.4)"), Value(600));
  expr::evaluate("DUPLEX39(2)");
  EXPECT_EQ(rec.recorder->marks.size(), 0u);  // a page begun, nothing on it yet
  expr::evaluate("CB('123456789012', {1000, 900}, 'ean13')");
  EXPECT_FALSE(marks(Kind::Fill).empty());
}

}  // namespace
}  // namespace tavro::engine
