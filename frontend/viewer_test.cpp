/*
 * Drives LERTEXTO on a headless console. The call returns only when it reads an ending key or
 * fails, so a test queues its keys beforehand and afterwards examines photographs of the screen
 * that a hot key took on the way. Expected positions follow from the 43 x 132 screen and the 30
 * columns of 11 or 10 characters. The error tests script the answer to the error message and check
 * that the report is still there.
 */
#include "frontend/viewer.h"

#include "platform/fs/file.h"
#include "platform/fs/testing/read_fault.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>

#include "console/keys.h"
#include "frontend/print_entry.h"
#include "frontend/testing/fixture.h"
#include "runtime/text.h"

namespace tavro {
namespace {

constexpr int kShot = key::F(10);  // a hot key that photographs the viewer

struct Shot {
  std::vector<std::string> rows;  // code page 850 bytes
  std::vector<std::vector<unsigned char>> attrs;
  // Unsigned, so that bytes above 0x7F compare equal to constants such as 0xDA where char is
  // signed.
  unsigned char ch(int r, int c) const { return static_cast<unsigned char>(rows[r][c]); }
  std::string text(int r, int from, int width) const { return rows[r].substr(from, width); }
};

// Column c (from 1) of the viewer table starts at this offset of a report line.
int columnOffset(int c) { return c <= 8 ? (c - 1) * 11 : 88 + (c - 9) * 10; }

// A report line whose every column shows "RRR-CC", its record and column.
std::string gridLine(int record) {
  // Each resize pads the cell before it up to the next column's start: "007-03" stands at offset
  // 22. Column 30 starts at 298, so the line ends at 304 characters with no blanks after it.
  std::string line;
  for (int c = 1; c <= 30; ++c) {
    char cell[16];
    std::snprintf(cell, sizeof cell, "%03d-%02d", record, c);
    line.resize(columnOffset(c), ' ');
    line += cell;
  }
  return line;
}

class ViewerTest : public frontend::testing::FrontendTest {
 protected:
  void SetUp() override {
    FrontendTest::SetUp();
    // Runs while the viewer waits for a key, when the screen has settled, so shots fills in the
    // order the keys were queued.
    con().setKey(kShot, [this](const std::string&, int) { shots.push_back(shoot()); });
  }
  void TearDown() override {
    FrontendTest::TearDown();
  }
  Shot shoot() {
    Shot s;
    const console::Screen& sc = con().screen();
    for (int r = 0; r < sc.rows(); ++r) {
      std::string row;
      std::vector<unsigned char> at;
      for (int c = 0; c < sc.cols(); ++c) {
        row += static_cast<char>(sc.at(r, c).ch);
        at.push_back(sc.at(r, c).attr);
      }
      s.rows.push_back(row);
      s.attrs.push_back(at);
    }
    return s;
  }
  // Each key followed by a photograph of what it did.
  void keys(std::initializer_list<int> codes) {
    // Queued in pairs, so the i-th photograph shows the screen after the i-th key. The tests that
    // count their shots push the final Esc on its own.
    for (int k : codes) {
      term->pushKey(k);
      term->pushKey(kShot);
    }
  }
  // The text of the cursor cell: the cell of the browse area in black on white.
  static std::string cursorCell(const Shot& s) {
    // Stops at column 130 because the frame's arrows in column 131 have the same attribute. Works
    // only while nothing is frozen, as frozen cells are black on white too. Without such a cell
    // the result is empty.
    for (int r = 3; r <= 39; ++r)
      for (int c = 1; c <= 130; ++c)
        if (s.attrs[r][c] == 0x70) return text::allTrim(s.rows[r].substr(c, 6));
    return "";
  }
  void writeGrid(int records) {
    std::string report;
    for (int r = 1; r <= records; ++r) report += gridLine(r) + "\r\n";
    write("rel.ttm", report);
  }

  std::vector<Shot> shots;
  // The real services; the test of L and R puts its own print in their place.
  frontend::EntryServices services = frontend::libraryEntryServices();
  const engine::TagTable tags = engine::TagTable::build("255");
};

TEST_F(ViewerTest, ScreenOfTheViewer) {
  // Has a tag to remove, a superscript digit to convert and a lower-case tag that must stay as
  // text.
  write("rel.ttm", "[B]Relat\xA2rio[\\B] x[SOB]2[\\SOB]\r\nsegunda\r\n[c]terceira\r\n");
  con().setKey(key::F5, {});
  term->pushKey(kShot);
  term->pushKey(key::Esc);
  ASSERT_TRUE(LERTEXTO(Value("rel.ttm"), Value(), Value(), services, tags));
  ASSERT_EQ(shots.size(), 1u);
  const Shot& s = shots[0];
  ASSERT_EQ(s.rows.size(), 43u);
  ASSERT_EQ(s.rows[0].size(), 132u);
  // Frame, arrows, browse area.
  EXPECT_EQ(s.ch(2, 0), 0xDA);
  EXPECT_EQ(s.ch(2, 131), 0xBF);
  EXPECT_EQ(s.ch(40, 0), 0xC0);
  EXPECT_EQ(s.ch(40, 131), 0xD9);
  EXPECT_EQ(s.attrs[2][0], 0x17);
  EXPECT_EQ(s.ch(3, 131), 0x1E);
  EXPECT_EQ(s.ch(39, 131), 0x1F);
  EXPECT_EQ(s.ch(40, 1), 0x11);
  EXPECT_EQ(s.ch(40, 130), 0x10);
  EXPECT_EQ(s.attrs[3][131], 0x70);
  // Crosses a column border: the x is the last of the first field's 11 characters and the
  // superscript the first of the second field, so a gap between columns would show here.
  EXPECT_EQ(s.text(3, 1, 12), "Relat\xA2rio x\xFD");
  EXPECT_EQ(s.text(4, 1, 8), "segunda ");
  EXPECT_EQ(s.text(5, 1, 14), "[c]terceira   ");
  // The row below the last record stays blank over the whole width.
  EXPECT_EQ(s.text(6, 1, 130), std::string(130, ' '));
  // The highlight covers the field's full 11 cells, blanks included; column 12 already belongs to
  // the next field.
  EXPECT_EQ(s.attrs[3][1], 0x70);   // the cursor cell (11 wide)
  EXPECT_EQ(s.attrs[3][11], 0x70);
  EXPECT_EQ(s.attrs[3][12], 0x17);
  EXPECT_EQ(s.attrs[4][1], 0x17);
  // Scroll bars: tracks, and markers at row 34 / 3 * 1 = 11 and column 2.
  EXPECT_EQ(s.ch(4, 131), 0xDB);
  EXPECT_EQ(s.attrs[4][131], 0x78);
  EXPECT_EQ(s.ch(11, 131), 0xFE);
  EXPECT_EQ(s.attrs[11][131], 0x87);
  EXPECT_EQ(s.ch(40, 2), 0xFE);
  EXPECT_EQ(s.ch(40, 3), 0xDB);
  // Column 129 is the horizontal track's last cell.
  EXPECT_EQ(s.ch(40, 129), 0xDB);
  // Footer.
  EXPECT_EQ(s.text(41, 0, 24), " F5 Congela/Descongela  ");
  EXPECT_EQ(s.text(41, 25, 25), "Imprimir: (T)exto na LPT1");
  EXPECT_EQ(s.text(41, 120, 12), "[Esc]  Sair ");
  EXPECT_EQ(s.attrs[41][1], 0x1F);
  EXPECT_EQ(s.attrs[41][4], 0x17);
  EXPECT_EQ(s.attrs[41][25], 0x17);
  EXPECT_EQ(s.attrs[41][120], 0x1F);
  EXPECT_EQ(s.attrs[41][127], 0x17);
}

TEST_F(ViewerTest, EverythingComesBackAfterwards) {
  // Size, colour and cursor all differ from the viewer's own, so that anything left behind would
  // show.
  con().setMode(25, 80);
  con().setColour("GR+/R,W/G,B/N,N/N,R/W");
  con().draw(5, 5, "antes");
  con().setCursor(7, 9);
  con().setCursorShape(1);
  bool f5Ran = false;
  con().setKey(key::F5, [&](const std::string&, int) { f5Ran = true; });
  write("other.dbf", "");
  ASSERT_TRUE(dbf::Table::create("other.dbf", {{"A", dbf::FieldType::Character, 3}}).ok());
  ASSERT_TRUE(workAreas().useNew("other.dbf", "OTHER", dbf::OpenMode::Shared).ok());
  // Noted with another table open, so the test can tell whether this work area is selected again
  // after the viewer's scratch tables.
  const int area = workAreas().current();
  const std::string image = con().save();
  const std::string colour = con().colour();

  write("rel.ttm", "x\r\n");
  keys({key::F5, key::Esc});
  ASSERT_TRUE(LERTEXTO(Value("rel.ttm"), Value(), Value(), services, tags));
  EXPECT_FALSE(f5Ran);  // F5 reached the viewer, not its old action
  EXPECT_EQ(con().screen().rows(), 25);
  EXPECT_EQ(con().screen().cols(), 80);
  EXPECT_EQ(con().save(), image);
  EXPECT_EQ(term->rows(), 25);  // the terminal shows it too
  EXPECT_EQ(term->row(5).substr(5, 5), "antes");
  EXPECT_EQ(con().colour(), colour);
  EXPECT_EQ(con().cursorShape(), 1);
  EXPECT_EQ(con().row(), 7);
  EXPECT_EQ(con().col(), 9);
  EXPECT_EQ(workAreas().current(), area);
  ASSERT_TRUE(con().hotKey(key::F5));
  // Running the action shows that it is the caller's own, not just some handler.
  con().hotKey(key::F5)("", 0);
  EXPECT_TRUE(f5Ran);
  EXPECT_EQ(listing(), "other.dbf\n");  // the report and both scratch tables are gone
}

TEST_F(ViewerTest, KeysMoveThroughLinesAndColumns) {
  writeGrid(100);
  // The steps build on each other. At first twelve columns fit whole, 8 * 11 + 4 * 10 = 128 of 130
  // cells, so End stops at column 12. At the far right thirteen columns of 10 fill all 130, so
  // Ctrl+End shows 18 to 30. The area has 37 rows: PgDn goes from record 1 to 38, and the last
  // page of 100 starts at 64.
  struct Step {
    int key;
    const char* cursor;
    const char* topLeft;  // the cell at row 3, column 1
  } steps[] = {
      {key::Down, "002-01", "001-01"},
      {key::Right, "002-02", "001-01"},
      {key::Left, "002-01", "001-01"},
      {key::End, "002-12", "001-01"},
      {key::Home, "002-01", "001-01"},
      {key::CtrlEnd, "002-30", "001-18"},
      {key::CtrlHome, "002-01", "001-01"},
      {key::CtrlRight, "002-02", "001-02"},
      {key::CtrlLeft, "002-02", "001-01"},
      {key::Up, "001-02", "001-01"},
      {key::Up, "001-02", "001-01"},  // stays on the first line
      {key::PgDn, "038-02", "038-01"},
      {key::PgUp, "001-02", "001-01"},
      {key::CtrlPgDn, "100-02", "064-01"},
      {key::Down, "100-02", "064-01"},  // stays on the last line
      {key::CtrlPgUp, "001-02", "001-01"},
      {'X', "001-02", "001-01"},
      {'L', "001-02", "001-01"},  // no print request: nothing
      {'r', "001-02", "001-01"},
  };
  for (const Step& s : steps) keys({s.key});
  term->pushKey(key::Esc);
  ASSERT_TRUE(LERTEXTO(Value("rel.ttm"), Value(), Value(), services, tags));
  // One photograph per step also shows that L and r without a request did not end the viewer.
  ASSERT_EQ(shots.size(), std::size(steps));
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cursorCell(shots[i]), steps[i].cursor);
    EXPECT_EQ(shots[i].text(3, 1, 6), steps[i].topLeft);
  }
  // Markers on the last line and the last column, then on the first of both.
  const Shot& bottom = shots[13];
  // Taken after Ctrl+PgDn: record 100 of 100 puts the marker on the track's last row.
  EXPECT_EQ(bottom.ch(38, 131), 0xFE);
  const Shot& farRight = shots[5];
  // Taken after Ctrl+End with the cursor still on record 2: the last column puts the marker at the
  // track's right end, 131 - 2 = 129.
  EXPECT_EQ(farRight.ch(40, 129), 0xFE);
  EXPECT_EQ(farRight.ch(4 + 0, 131), 0xFE);  // 34 / 100 * 2 is below row 4
}

TEST_F(ViewerTest, F5FreezesUpToTheCurrentColumnAndUnfreezes) {
  writeGrid(3);
  // Two moves to the right put the cursor on column 3, so the first F5 freezes columns 1 to 3.
  keys({key::Right, key::Right, key::F5, key::CtrlEnd, key::F5});
  term->pushKey(key::Esc);
  ASSERT_TRUE(LERTEXTO(Value("rel.ttm"), Value(), Value(), services, tags));
  ASSERT_EQ(shots.size(), 5u);
  const Shot& frozen = shots[2];  // after F5 on column 3
  EXPECT_EQ(frozen.text(3, 1, 6), "001-01");
  EXPECT_EQ(frozen.attrs[3][1], 0x70);   // frozen block: black on white
  // Column 3 starts at screen column 1 + 22 = 23, and column 4, the first unfrozen one, at 34.
  EXPECT_EQ(frozen.attrs[3][23], 0x17);  // its cursor cell: white on blue
  EXPECT_EQ(frozen.attrs[4][23], 0x70);
  EXPECT_EQ(frozen.attrs[3][34], 0x17);  // unfrozen cells as before
  const Shot& panned = shots[3];  // Ctrl+End with three columns frozen
  EXPECT_EQ(panned.text(3, 1, 6), "001-01");
  EXPECT_EQ(panned.text(3, 23, 6), "001-03");
  // The frozen columns take 33 of the 130 cells. The 97 left hold nine columns of 10, hence 22 to
  // 30, with column 30 at 34 + 80 = 114.
  EXPECT_EQ(panned.text(3, 34, 6), "001-22");
  EXPECT_EQ(panned.text(3, 114, 6), "001-30");
  EXPECT_EQ(panned.attrs[3][114], 0x70);
  // A second F5 unfreezes, goes to the first column and draws everything afresh.
  const Shot& after = shots[4];
  // The cursor stood on column 30 before this F5.
  EXPECT_EQ(cursorCell(after), "001-01");
  for (int r = 3; r <= 5; ++r)
    for (int c = 1; c <= 130; ++c) {
      // Leaves out the cursor cell, 11 wide; any other cell of the three records must have lost
      // the frozen colours.
      if (r == 3 && c <= 11) continue;
      ASSERT_EQ(after.attrs[r][c], 0x17) << r << " " << c;
    }
}

TEST_F(ViewerTest, LongLinesShowTheirFirst308Characters) {
  std::string digits;
  // Makes 600 characters, more than the 500 imported per record and the 308 shown.
  for (int i = 0; i < 60; ++i) digits += "0123456789";
  write("rel.ttm", digits + "\r\nx\r\n");
  keys({key::CtrlEnd});
  term->pushKey(key::Esc);
  ASSERT_TRUE(LERTEXTO(Value("rel.ttm"), Value(), Value(), services, tags));
  const Shot& s = shots[0];
  // Column 30 stands at screen column 121, after twelve others of 10, and starts at offset 298 of
  // the line.
  EXPECT_EQ(s.text(3, 121, 10), digits.substr(298, 10));  // the last shown: 299 to 308
  EXPECT_EQ(s.text(4, 121, 10), std::string(10, ' '));
}

TEST_F(ViewerTest, OverprintShowsAsTwoLinesAndEmptyReportIsEmpty) {
  // A lone CR, not followed by LF, divides this into two records.
  write("rel.ttm", "one\rtwo\r\n");
  term->pushKey(kShot);
  term->pushKey(key::Esc);
  ASSERT_TRUE(LERTEXTO(Value("rel.ttm"), Value(), Value(), services, tags));
  EXPECT_EQ(shots[0].text(3, 1, 4), "one ");
  EXPECT_EQ(shots[0].text(4, 1, 4), "two ");

  write("empty.ttm", "");
  term->pushKey(kShot);
  term->pushKey(key::Esc);
  ASSERT_TRUE(LERTEXTO(Value("empty.ttm"), Value(), Value(), services, tags));
  // The vector still holds the first run's photograph, so the second run's is at index 1.
  const Shot& empty = shots[1];
  // With no records the marker's row works out as 0 and is lifted to the track's first row, 4.
  EXPECT_EQ(empty.ch(4, 131), 0xFE);
  EXPECT_EQ(empty.text(3, 1, 130), std::string(130, ' '));
  // Both reports are gone, the empty one too, since each was viewed to its end with Esc.
  EXPECT_EQ(listing(), "");
}

TEST_F(ViewerTest, TSendsThePlainLinesToThePrinterFile) {
  ASSERT_TRUE(con().printer().setFile("out.prn"));
  // The blanks after the first line and the empty second line test the trimming of the padded
  // fields.
  write("rel.ttm", "[B]primeira[\\B]   \r\n\r\n" + gridLine(7) + "\r\n");
  term->pushKey('t');
  ASSERT_TRUE(LERTEXTO(Value("rel.ttm"), Value(), Value(), services, tags));
  // Closed before the file is read back, so that what was written is in it.
  con().printer().close();
  std::string grid = gridLine(7).substr(0, 308);
  // Each line goes out as CR LF followed by its text: the output starts with a line break, the
  // empty record adds only CR LF, and nothing follows the last line. The grid line has 304
  // characters, so the cut at 308 leaves it whole.
  EXPECT_EQ(read("out.prn"), "\r\nprimeira\r\n\r\n" + text::trimEnd(grid));
  EXPECT_EQ(con().device(), console::Device::Screen);
  EXPECT_TRUE(con().screenEcho());
  EXPECT_FALSE(con().printerEcho());
  EXPECT_EQ(listing(), "out.prn\n");
}

TEST_F(ViewerTest, LAndRPrintTheStrippedCopyFromTheRequest) {
  // Keeps what the print was given. The bytes are read during the call, because the viewer may
  // delete the file right after it.
  struct Call {
    Value file, outputSwitch, mode, pitch, options;
    std::string bytes;
  };
  std::vector<Call> calls;
  engine::PrintEnd outcome = engine::PrintEnd::Printed;
  // Captures outcome by reference, so each case below chooses how its print ends.
  services.print = [&](const Value& f, const Value& o, const Value& m, const Value& p, const Value& opt,
                       const Value&, const engine::TagTable&, const engine::JobServices&) {
    calls.push_back({f, o, m, p, opt, read(f.asText())});
    return outcome;
  };
  const Value options = Value::array({Value(), Value(true)});
  // The second and third items differ from what the viewer must pass, so handing them on unchanged
  // would be noticed.
  const Value request = Value::array({Value("rel.ttm"), Value("/v"), Value(3), Value("/17CPI"), options});

  struct Case {
    int key;
    Value mode;
    engine::PrintEnd outcome;
    bool kept;
  } cases[] = {
      {'L', Value(1), engine::PrintEnd::Printed, false},
      {'r', Value(), engine::PrintEnd::Cancelled, false},
      {'l', Value(1), engine::PrintEnd::Failed, true},
  };
  for (const Case& c : cases) {
    calls.clear();
    outcome = c.outcome;
    // Written anew for each case, as the viewer deletes the file after a printed or cancelled run.
    write("rel.ttm", "[B]x[\\B]\r\n");
    term->pushKey(c.key);
    // The result is the opposite of kept: only the failed print gives false and leaves the file.
    EXPECT_EQ(LERTEXTO(Value("rel.ttm"), Value("/v"), request, services, tags), !c.kept);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].file, Value("rel.ttm"));
    EXPECT_EQ(calls[0].outputSwitch, Value("/p"));
    EXPECT_EQ(calls[0].mode, c.mode);
    EXPECT_EQ(calls[0].pitch, Value("/17CPI"));
    EXPECT_EQ(calls[0].options, options);
    // The blanks after the x are the padding of the fixed-width copy, so the print got the
    // stripped file and not the original report.
    EXPECT_EQ(calls[0].bytes.substr(0, 3), "x  ");  // tags gone
    EXPECT_EQ(listing(), c.kept ? "rel.ttm\n" : "");
  }
}

TEST_F(ViewerTest, UnreadableReportIsKeptAndTheScreenRestored) {
  // A single answer is scripted and a single message expected. TearDown takes the pointer to this
  // local out again through resetRuntime.
  tavro::testing::ScriptedPresenter presenter({3});  // Default
  setErrorPresenter(&presenter);
  con().setMode(25, 80);
  const std::string image = con().save();
  // A folder under the report's name fails at the load, before any copy is written.
  std::filesystem::create_directory("rel.ttm");
  EXPECT_FALSE(LERTEXTO(Value("rel.ttm"), Value(), Value(), services, tags));
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_NE(presenter.shown[0][0].find("rel.ttm"), std::string::npos);
  EXPECT_EQ(con().screen().rows(), 25);
  EXPECT_EQ(con().save(), image);
  EXPECT_EQ(listing(), "rel.ttm\n");
}

TEST_F(ViewerTest, AReadErrorPartWayKeepsTheReportAsItWas) {
  tavro::testing::ScriptedPresenter presenter({3});  // Default
  setErrorPresenter(&presenter);
  const std::string bytes = "[B]um\r\ndois\r\n" + std::string(100000, 'x') + "\r\n";
  write("rel.ttm", bytes);
  // The two short lines take 13 bytes, so offset 5000 lies inside the long third line, with
  // complete lines before it.
  fs::injectReadFault("rel.ttm", 5000, EIO);
  const bool shown = LERTEXTO(Value("rel.ttm"), Value(), Value(), services, tags);
  // Taken away before the first ASSERT, which could leave the test early with the fault still set.
  fs::injectReadFault("", 0, 0);
  EXPECT_FALSE(shown);
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_NE(presenter.shown[0][0].find("rel.ttm"), std::string::npos);
  // The last text of the message carries the error number given to the fault, so it reached the
  // user unchanged.
  EXPECT_EQ(presenter.shown[0].back(), "(DOS Error " + std::to_string(EIO) + ")");
  EXPECT_EQ(read("rel.ttm"), bytes);
  EXPECT_EQ(listing(), "rel.ttm\n");
}

TEST_F(ViewerTest, ReadOnlyReportStaysAsItWas) {
  tavro::testing::ScriptedPresenter presenter({3});  // Default
  setErrorPresenter(&presenter);
  write("rel.ttm", "[B]x[\\B]\r\n");
  // On POSIX systems a rename does not look at the mode bits of the file it replaces, so this
  // report stays only because replaceFile refuses a read-only target.
  chmod("rel.ttm", 0444);
  EXPECT_FALSE(LERTEXTO(Value("rel.ttm"), Value(), Value(), services, tags));
  // One message: the load can read the file, and only the writing of the copy is refused.
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_NE(presenter.shown[0][0].find("rel.ttm"), std::string::npos);
  EXPECT_EQ(read("rel.ttm"), "[B]x[\\B]\r\n");
  EXPECT_EQ(listing(), "rel.ttm\n");
}

}  // namespace
}  // namespace tavro
