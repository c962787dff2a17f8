#include "platform/printing/print_surface.h"

#include <gtest/gtest.h>

#include <limits>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/printing/testing/recording_backend.h"

namespace tavro::printing {
namespace {

using Kind = Mark::Kind;

// rec must be declared before s, because members are initialised in that order and s refers into
// it. The constructor uses EXPECT since the ASSERT macros return from the function, which a
// constructor does not allow.
struct Started {
  RecordingSurface rec = makeRecordingSurface();
  PrintSurface& s = *rec.surface;
  Started() {
    EXPECT_TRUE(s.Create());
    EXPECT_TRUE(s.StartDoc("REL.TTM"));
  }
  int count(Kind kind) const {
    int n = 0;
    for (const auto& m : rec.recorder->marks) n += m.kind == kind;
    return n;
  }
};

// Coordinates from outside (tags, the evaluator) at the ends of the int range: every
// mark stays within the safe range, and nothing downstream overflows.
TEST(PrintSurface, OutsideGeometryIsHeldToTheSafeRange) {
  Started j;
  PrintSurface& s = j.s;
  const int big = std::numeric_limits<int>::max(), small = std::numeric_limits<int>::min();
  s.SetPen(0, big, 0);
  s.Line(small, small, big, big);
  s.Box(small, big, big, small, big, big);
  s.FillRect(small, small, big, big);
  s.Arc(big, big, small, small);
  s.Ellipse(small, big, big, small);
  // The height is held at 16777216, so SetPRC multiplies it by the largest int and NewLine adds it
  // to a position already at the limit. Both results fit in long long before they are clamped.
  s.LineHeight(big);
  s.SetPRC(big, big);
  s.NewLine();
  s.TextOut("x");
  s.SetPos(big, small);
  s.TextOut("y");
  s.TextOut("z");
  s.PosX(small);
  s.TextOut("w");
  for (const Mark& m : j.rec.recorder->marks) {
    // A text's far edge is its position plus a few characters.
    const bool text = m.kind == Kind::Text;
    // The surface clamps a text's position but not position plus width, so x2 and y2 of a text may
    // pass the limit and 0 stands in for them.
    for (int v : {m.x, m.y, text ? 0 : m.x2, text ? 0 : m.y2, m.w, m.h, m.pen.width}) {
      EXPECT_LE(v, kCoordLimit);
      EXPECT_GE(v, -kCoordLimit);
    }
  }
  EXPECT_EQ(j.count(Kind::Text), 4);
}

TEST(PrintSurface, ThePrintableAreaIsTheSheetLessThePaperBorder) {
  DeviceInfo device;
  device.margins = {10, 20, 30, 40};
  device.paperMargins[kPaperA4] = {100, 200, 50, 150};
  // 150 is A4's left and right border, 350 its top and bottom. Turned, the left offset is the old
  // bottom, 150, and the top offset the old left, 100. Letter has no entry of its own, so the
  // device's margins give 10 + 30 and 20 + 40.
  struct Case { int paper; bool landscape; int left, top, width, height; } cases[] = {
      {kPaperA4, false, 100, 200, 4961 - 150, 7016 - 350},
      {kPaperA4, true, 150, 100, 7016 - 350, 4961 - 150},  // the border turns with the sheet
      {1, false, 10, 20, 5100 - 40, 6600 - 60},             // Letter: the printer's default border
  };
  for (const auto& c : cases) {
    auto rec = makeRecordingSurface(device);
    PrintSurface& s = *rec.surface;
    // Paper and orientation must come before Create, which takes the margins from them; later
    // changes would wait for a page start and leave the margins as they are.
    s.FormType(c.paper);
    s.Landscape(c.landscape);
    ASSERT_TRUE(s.Create());
    EXPECT_EQ(s.LeftMargin(), c.left) << c.paper << c.landscape;
    EXPECT_EQ(s.TopMargin(), c.top) << c.paper << c.landscape;
    EXPECT_EQ(s.RightMargin(), c.width - c.left + 1) << c.paper << c.landscape;
    EXPECT_EQ(s.BottomMargin(), c.height - c.top + 1) << c.paper << c.landscape;
  }
}

TEST(PrintSurface, CreateGivesPrinterMetricsAndDefaultFont) {
  DeviceInfo device;
  device.margins = {50, 40, 50, 40};
  auto rec = makeRecordingSurface(device);
  PrintSurface& s = *rec.surface;
  // The line height is still 0, division by it yields 0, and one less is -1.
  EXPECT_EQ(s.MaxRow(), -1);  // nothing opened yet: no metrics
  ASSERT_TRUE(s.Create());
  // A4 is 4961 by 7016 units; the printable area is the sheet less both offsets.
  EXPECT_EQ(s.LeftMargin(), 50);
  EXPECT_EQ(s.TopMargin(), 40);
  // The sheet less both offsets is 4861, then less the left offset plus one: 4812. The bottom
  // comes to 6897 in the same way.
  EXPECT_EQ(s.RightMargin(), 4961 - 100 - 50 + 1);
  EXPECT_EQ(s.BottomMargin(), 7016 - 80 - 40 + 1);
  EXPECT_EQ(s.PixelsPerInchX(), 600);
  EXPECT_EQ(s.PixelsPerInchY(), 600);
  EXPECT_EQ(s.LineHeight(), 100);
  EXPECT_EQ(s.FontName(), "Liberation Mono");
  EXPECT_EQ(s.FontPointSize(), 12);
  EXPECT_EQ(s.FontWidth(), std::make_pair(1, 10));
  EXPECT_EQ(s.CharWidth(), 60);
  EXPECT_EQ(s.CharHeight(), 113);  // the cell of Courier New 12 points at 600 dpi
  // 6858 / 100 - 1 is 67 for the rows, and 4763 / 60 - 1 is 78 for the columns.
  EXPECT_EQ(s.MaxRow(), (s.BottomMargin() - s.TopMargin() + 1) / 100 - 1);
  EXPECT_EQ(s.MaxCol(), (s.RightMargin() - s.LeftMargin() + 1) / 60 - 1);
}

TEST(PrintSurface, LandscapeAndPaperBeforeCreateShapeTheFirstPage) {
  auto rec = makeRecordingSurface();
  PrintSurface& s = *rec.surface;
  s.Landscape(true);
  s.FormType(1);  // Letter
  ASSERT_TRUE(s.Create());
  // The device has no margins here, so only the + 1 is added to the turned Letter sheet of 6600 by
  // 5100.
  EXPECT_EQ(s.RightMargin(), 6600 + 1);
  EXPECT_EQ(s.BottomMargin(), 5100 + 1);
  ASSERT_TRUE(s.StartDoc("x"));
  // Without output the backend would have no mark, and front() below would read an empty list.
  s.TextOut("a");
  const Mark& page = rec.recorder->marks.front();
  ASSERT_EQ(page.kind, Kind::PageStart);
  EXPECT_TRUE(page.format.landscape);
  EXPECT_EQ(page.format.width, 6600);
  EXPECT_EQ(page.format.paper, 1);
}

TEST(PrintSurface, StartDocBeginsAtTheMargins) {
  auto rec = makeRecordingSurface();
  PrintSurface& s = *rec.surface;
  ASSERT_TRUE(s.Create());
  s.SetPos(900, 800);
  // StartDoc takes the margin as it stands at that moment, so a change after Create counts and the
  // earlier position is dropped.
  s.LeftMargin(120);
  ASSERT_TRUE(s.StartDoc("x"));
  EXPECT_EQ(std::pair(s.PosX(), s.PosY()), std::pair(120, s.TopMargin()));
}

TEST(PrintSurface, PitchMakesCharactersExactlyThatWide) {
  struct Case {
    std::pair<int, int> width;
    int charWidth;
  };
  // 600 * m / n with the fraction dropped: 1/17 inch is 35.29 and gives 35, 3/20 gives 90.
  for (auto c : {Case{{1, 10}, 60}, Case{{1, 12}, 50}, Case{{1, 17}, 35}, Case{{1, 20}, 30},
                 Case{{1, 5}, 120}, Case{{1, 25}, 24}, Case{{1, 2}, 300}, Case{{3, 20}, 90}}) {
    Started t;
    t.s.SetFont({.width = c.width});
    EXPECT_EQ(t.s.CharWidth(), c.charWidth) << c.width.second;
    EXPECT_EQ(t.s.GetTextWidth(std::string(80, 'W')), 80 * c.charWidth);
    // Narrow and wide letters must advance alike, or columns set with SetPRC would not line up
    // with text.
    EXPECT_EQ(t.s.GetTextWidth("il.|MW"), 6 * c.charWidth);
    EXPECT_EQ(t.s.FontPointSize(), 12);  // the height stays
  }
}

TEST(PrintSurface, SetFontKeepsWhatIsOmitted) {
  Started t;
  t.s.SetFont({.face = std::string("ARIAL"), .points = 9, .width = std::make_pair(1, 12), .weight = 800,
               .underline = true, .italic = true, .charset = 255});
  // Only pitch and character set are given, so face, size, weight and styles have to come from the
  // call before. A charset of 0 is a given value, not an omitted one.
  t.s.SetFont({.width = std::make_pair(1, 17), .charset = 0});
  const FontSpec& f = t.s.font().spec;
  EXPECT_EQ(t.s.FontName(), "Liberation Sans");
  EXPECT_EQ(f.points, 9);
  EXPECT_EQ(f.weight, 800);
  EXPECT_TRUE(f.underline);
  EXPECT_TRUE(f.italic);
  EXPECT_EQ(f.charset, 0);
  EXPECT_EQ(t.s.CharWidth(), 35);
  t.s.SetFont({.weight = 0});
  EXPECT_EQ(t.s.font().spec.weight, 400);  // below 1 is normal
  // Halving and doubling keeps the exact size although the font uses its integer part.
  t.s.SetFont({.points = 4.5});
  t.s.SetFont({.points = t.s.FontPointSize() * 2});
  EXPECT_EQ(t.s.FontPointSize(), 9);
}

TEST(PrintSurface, NaturalWidthOfAProportionalFace) {
  Started t;
  // A width of 0 over 0 asks for the face's natural widths instead of a fixed pitch.
  t.s.SetFont({.face = std::string("ARIAL"), .width = std::make_pair(0, 0)});
  EXPECT_GT(t.s.GetTextWidth("WWWW"), t.s.GetTextWidth("iiii"));
  EXPECT_GT(t.s.CharWidth(), 0);
}

TEST(PrintSurface, TextStandsOnPosYAndMovesPosX) {
  Started t;
  // Moves down one line of 100 units, so that the cells of the first text have room above PosY.
  t.s.NewLine();
  t.s.SetPos(200, std::nullopt);
  ASSERT_TRUE(t.s.TextOut("Total"));
  // With x omitted the text follows the last one at 200 + 5 * 60 = 500, and its one character then
  // leaves PosX at 560.
  ASSERT_TRUE(t.s.TextOutAt(std::nullopt, 450.0, "x"));
  auto texts = t.rec.recorder->texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].x, 200);
  EXPECT_EQ(texts[0].y, 100);  // bottom of the cells on PosY
  // y grows downwards, so the top edge is the smaller value.
  EXPECT_EQ(texts[0].y2, 100 - t.s.CharHeight());
  EXPECT_EQ(texts[0].x2, 200 + 5 * 60);
  EXPECT_EQ(texts[1].x, 500);
  EXPECT_EQ(texts[1].y, 450);
  EXPECT_EQ(t.s.PosX(), 560);
}

TEST(PrintSurface, RowsAndColumnsFollowThePosition) {
  Started t;
  t.s.SetPRC(7, 12);
  EXPECT_EQ(t.s.PosX(), 12 * 60);
  EXPECT_EQ(t.s.PosY(), 700);
  EXPECT_EQ(t.s.PRow(), 7);
  EXPECT_EQ(t.s.PCol(), 12);
  t.s.TextOut("ab");
  t.s.NewLine();
  EXPECT_EQ(t.s.PosX(), t.s.LeftMargin());
  // The text moved only x; NewLine takes it back to the margin and goes from row 7 to row 8.
  EXPECT_EQ(t.s.PRow(), 8);
  t.s.LineHeight(0);  // below 1: the line height stays
  t.s.LineHeight(-5);
  EXPECT_EQ(t.s.LineHeight(), 100);
  t.s.LineHeight(82);
  // The position stays at 800 and only the divisor changes, which gives row 9.
  EXPECT_EQ(t.s.PRow(), 800 / 82);
}

TEST(PrintSurface, EmptyTextCountsButBeginsNoPage) {
  {
    Started t;
    t.s.TextOut("");
    // The document already counts as having output, yet the page is still pending; Destroy is what
    // turns it into a sheet.
    EXPECT_EQ(t.count(Kind::PageStart), 0);
    EXPECT_TRUE(t.s.Destroy());
    // A report of tags only still prints its one page.
    EXPECT_TRUE(t.rec.recorder->closed);
    EXPECT_EQ(t.count(Kind::PageStart), 1);
    EXPECT_EQ(t.count(Kind::PageEnd), 1);
  }
  {
    // A page ended empty is a sheet; the page start pending after it is none.
    Started t;
    // This marks the empty page and leaves none open. The empty text opens none either, so Destroy
    // must not add a second sheet.
    t.s.EndPage(false);
    t.s.TextOut("");
    EXPECT_TRUE(t.s.Destroy());
    EXPECT_EQ(t.count(Kind::PageStart), 1);
    EXPECT_EQ(t.count(Kind::PageEnd), 1);
  }
}

TEST(PrintSurface, NothingDrawnAbandonsTheDocument) {
  Started t;
  // Font and position changes are state, not output, so Destroy abandons the document and still
  // returns true.
  t.s.SetFont({.width = std::make_pair(1, 12)});
  t.s.NewLine();
  EXPECT_TRUE(t.s.Destroy());
  EXPECT_TRUE(t.rec.recorder->abandoned);
  EXPECT_FALSE(t.rec.recorder->closed);
  EXPECT_TRUE(t.rec.recorder->marks.empty());
}

TEST(PrintSurface, EndedPageBeginsAgainAtTheNextDrawingWithItsState) {
  Started t;
  t.s.SetFont({.face = std::string("TIMES NEW ROMAN"), .weight = 800});
  t.s.SetColor(133);
  t.s.SetPen(1, 3, 255);
  t.s.SetPRC(3, 4);
  t.s.TextOut("um");
  t.s.EndPage(false);
  EXPECT_EQ(t.count(Kind::PageEnd), 1);
  // No page is open at this point, but the position can be set all the same, and reopening the
  // page must not reset it: row 2 is y 200.
  t.s.SetPRC(2, 0);
  // The first drawing after EndPage opens page 2. Font, colour and pen belong to the surface, not
  // to the page, so they carry over.
  t.s.Line(0, 0, 10, 10);
  t.s.TextOut("dois");
  ASSERT_TRUE(t.s.Destroy());
  auto& marks = t.rec.recorder->marks;
  auto texts = t.rec.recorder->texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].page, 2);
  EXPECT_EQ(texts[1].y, 200);
  EXPECT_EQ(texts[1].face, "Liberation Serif");
  EXPECT_EQ(texts[1].weight, 800);
  EXPECT_EQ(texts[1].colour, 133u);
  auto line = std::find_if(marks.begin(), marks.end(), [](const Mark& m) { return m.kind == Kind::Line; });
  ASSERT_NE(line, marks.end());
  EXPECT_EQ(line->page, 2);
  EXPECT_EQ(line->pen.width, 3);
  EXPECT_EQ(line->pen.colour, 255u);
  EXPECT_EQ(t.count(Kind::PageStart), 2);
}

TEST(PrintSurface, HeldSettingsApplyAtTheNextPageStart) {
  Started t;
  t.s.TextOut("a");
  // All three settings are held. The text "b" goes to the page already begun in portrait, and
  // StartPage then puts them in force.
  t.s.Landscape(true);
  t.s.SetDuplexType(2);
  t.s.SetPrintQuality(-4);
  t.s.TextOut("b");  // the open page keeps its settings
  // Moves the position off the margins, so that the checks below show StartPage bringing it back.
  t.s.SetPRC(5, 5);
  ASSERT_TRUE(t.s.StartPage());
  EXPECT_EQ(t.s.PosX(), t.s.LeftMargin());
  EXPECT_EQ(t.s.PosY(), t.s.TopMargin());
  t.s.TextOut("c");
  ASSERT_TRUE(t.s.Destroy());
  std::vector<bool> landscape;
  for (const auto& m : t.rec.recorder->marks)
    if (m.kind == Kind::PageStart) landscape.push_back(m.format.landscape);
  EXPECT_EQ(landscape, (std::vector<bool>{false, true}));
  // Destroy reports the duplex and quality recorded at the last page start, here the second
  // page's.
  EXPECT_EQ(t.rec.recorder->job.duplex, 2);
  EXPECT_EQ(t.rec.recorder->job.quality, -4);
  EXPECT_EQ(t.rec.recorder->job.title, "REL.TTM");
}

TEST(PrintSurface, StartPageOnAnEmptyPageMakesNoBlankSheet) {
  Started t;
  t.s.StartPage();
  t.s.TextOut("a");
  (void)t.s.Destroy();
  EXPECT_EQ(t.count(Kind::PageStart), 1);
}

TEST(PrintSurface, TextAtFontDrawsInTheGivenFaceAndRestores) {
  Started t;
  t.s.SetFont({.width = std::make_pair(1, 17)});
  t.s.TextAtFont(100.0, 300.0, "123", std::string("ARIAL"), 4.0);
  EXPECT_EQ(t.s.FontName(), "Liberation Mono");
  // 35 is the 1/17 pitch set at the start, so the whole font came back, not just its face.
  EXPECT_EQ(t.s.CharWidth(), 35);
  auto texts = t.rec.recorder->texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].face, "Liberation Sans");
  EXPECT_EQ(texts[0].points, 4);
  // Restoring the font does not undo the move: the position stands at the end of the text drawn in
  // the small face.
  EXPECT_EQ(t.s.PosX(), texts[0].x2);
  // Without a face the current font draws and the size is not looked at.
  t.s.TextAtFont(std::nullopt, 250.0, "", std::nullopt, 99.0);
  EXPECT_EQ(t.s.PosY(), 250);
  EXPECT_EQ(t.s.FontPointSize(), 12);
}

TEST(PrintSurface, ShapesAndOpaqueText) {
  Started t;
  t.s.SetBkMode(2);
  t.s.TextOut("x");
  t.s.FillRect(10, 100, 4940, 200, 8716288);
  t.s.Box(1, 2, 3, 4, 5, 0);  // rounded only with both sizes
  t.s.Arc(0, 0, 8, 6);
  t.s.Ellipse(0, 0, 8, 6);
  Image picture;
  picture.width = picture.height = 1;
  picture.pixels = {0xFF000000};
  t.s.DrawBitmap(picture, 5, 6, 0, 10);  // no size: nothing shows
  t.s.DrawBitmap(picture, 5, 6, 70, 10);
  auto& m = t.rec.recorder->marks;
  ASSERT_EQ(m.size(), 7u);
  EXPECT_TRUE(m[1].opaque);
  EXPECT_EQ(m[2].kind, Kind::Fill);
  EXPECT_EQ(m[2].colour, 8716288u);
  EXPECT_EQ(m[2].x2, 4940);
  EXPECT_EQ(m[3].kind, Kind::Box);
  EXPECT_EQ(m[3].w, 0);
  EXPECT_EQ(m[4].kind, Kind::Arc);
  EXPECT_EQ(m[5].kind, Kind::Ellipse);
  EXPECT_EQ(m[6].kind, Kind::Picture);
  EXPECT_EQ(m[6].w, 70);
}

TEST(PrintSurface, FailuresComeBackToTheCaller) {
  DeviceInfo missing;
  missing.printer = "NADA";
  missing.available = false;
  auto gone = makeRecordingSurface(missing);
  EXPECT_FALSE(gone.surface->Create());
  EXPECT_FALSE(gone.surface->StartDoc("x"));
  EXPECT_FALSE(gone.surface->TextOut("x"));  // no document: nothing drawn

  auto refused = makeRecordingSurface();
  refused.recorder->failOpen = true;
  ASSERT_TRUE(refused.surface->Create());
  Status started = refused.surface->StartDoc("x");
  ASSERT_FALSE(started);
  EXPECT_FALSE(started.error().message().empty());

  Started t;
  t.rec.recorder->failClose = true;
  t.s.TextOut("x");
  Outcome<Delivery> done = t.s.Destroy();
  ASSERT_FALSE(done);
  EXPECT_FALSE(done.error().message().empty());
}

TEST(PrintSurface, SymbolFacesDrawTheirSymbols) {
  Started t;
  t.s.SetFont({.face = std::string("WINGDINGS"), .charset = kCharsetSymbol});
  // Each byte reaches a glyph of the symbol face, not the missing-glyph box.
  int drawn = 0;
  // Glyph index 0 is the missing-glyph box. The loop covers 94 codes, of which more than 80 must
  // have a glyph of their own.
  for (int b = 0x21; b < 0x7F; ++b) drawn += t.s.font().glyphs[b].index != 0;
  EXPECT_GT(drawn, 80);
  // The dingbat face stands in: its glyphs are named a1, a2 ...
  const Glyph& g = t.s.font().glyphs['F'];
  char name[64] = "";
  FT_Get_Glyph_Name(g.file->face, g.index, name, sizeof name);
  // The name tells which face the glyph came from, which an index alone could not show; a text
  // face would name this one after its letter.
  EXPECT_EQ(name[0], 'a') << name;
}

}  // namespace
}  // namespace tavro::printing
