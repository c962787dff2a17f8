/*
 * Runs the sheet writer against a small table in a temporary folder, with the printer channel
 * pointed at a file, and compares the lines that reach that file. A test builds its table first,
 * or leaves it out, then captures the report and strips the fixed head, so that the comparison
 * covers the record lines alone. Work areas, variables and the error presenter outlive a single
 * test, so the fixture resets them afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "console/testing/fixture.h"
#include "demo/printer_list_sheet.h"
#include "engine/job/printer_table.h"
#include "platform/dbf/table.h"
#include "platform/fs/testing/fixture.h"
#include "runtime/tables.h"
#include "runtime/testing/fixture.h"
#include "runtime/variables.h"

namespace tavro::demo {
namespace {

// The title and heading rows come first (what they make of the sheet is checked on a
// real workbook by the demonstration's end-to-end test).
constexpr std::size_t kHeadRows = 23;

class SheetTest : public console::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    vars::clearAll();
  }
  void TearDown() override {
    (void)workAreas().closeAll();
    // The missing-table test installs a presenter that is a local variable, so the pointer must
    // not outlast the test.
    setErrorPresenter(nullptr);
    vars::clearAll();
  }
  // PRINTER.DBF with (maker, model, emulation) records; `deleted` marks the one at that index.
  static void table(const std::vector<std::array<const char*, 3>>& records, int deleted = -1) {
    // The widths give the padding expected later: "EPSON" in 15 characters gets 10 blanks,
    // "LX-300" in 14 gets 8.
    const std::vector<dbf::Field> fields = {{"IMPRESS", dbf::FieldType::Character, 14},
                                            {"EMPRESA", dbf::FieldType::Character, 15},
                                            {"EMULA", dbf::FieldType::Character, 10},
                                            {"DRAFT", dbf::FieldType::Character, 5}};
    ASSERT_TRUE(dbf::Table::create("PRINTER.DBF", fields));
    dbf::Table t;
    ASSERT_TRUE(t.open("PRINTER.DBF", dbf::OpenMode::Exclusive));
    for (std::size_t i = 0; i < records.size(); ++i) {
      ASSERT_TRUE(t.appendBlank());
      ASSERT_TRUE(t.replace("EMPRESA", records[i][0]));
      ASSERT_TRUE(t.replace("IMPRESS", records[i][1]));
      ASSERT_TRUE(t.replace("EMULA", records[i][2]));
      if (static_cast<int>(i) == deleted) {
        ASSERT_TRUE(t.markDeleted());
      }
    }
    // The exclusive open has to end before the writer opens the same file shared.
    ASSERT_TRUE(t.close());
  }
  std::string capture() {
    con().setDevice(console::Device::Printer);
    EXPECT_TRUE(con().printer().setFile("SHEET.TTM"));
    writePrinterListSheet(con());
    // Closing the channel puts the last bytes in the file before it is read back.
    con().printer().close();
    con().setDevice(console::Device::Screen);
    std::ifstream in("SHEET.TTM", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The rows after the title and headings.
  static std::vector<std::string> printerRows(const std::string& report) {
    std::vector<std::string> rows;
    // The last row has no CR LF, so end becomes report.size() and at moves past it, which ends the
    // loop. An empty report still gives one empty row.
    for (std::size_t at = 0, end; at <= report.size(); at = end + 2) {
      end = report.find("\r\n", at);
      if (end == std::string::npos) end = report.size();
      rows.push_back(report.substr(at, end - at));
    }
    EXPECT_GE(rows.size(), kHeadRows);
    EXPECT_EQ(rows.front(), "[FONT:VERDANA]");
    EXPECT_EQ(rows[kHeadRows - 1], "[CEL(3,3):INTERIOR:AZUL ESCURO]");
    // std::min keeps the erase within a report shorter than the head.
    rows.erase(rows.begin(), rows.begin() + std::min(rows.size(), kHeadRows));
    return rows;
  }
  fs::testing::TempFolder folder;
};

TEST_F(SheetTest, OneRowPerRecordInStoredOrderFieldsAsStored) {
  // The deleted record is listed too, and blank fields give cells of blanks.
  table({{"EPSON", "LX-300", "ESC/P"}, {"", "", ""}, {"HP", "LASERJET 4", "PCL5"}}, 2);
  const std::vector<std::string> want = {
      "[CEL(4,1):TEXTO:EPSON          ]", "[CEL(4,2):TEXTO:LX-300        ]", "[CEL(4,3):TEXTO:ESC/P     ]",
      "[CEL(5,1):TEXTO:               ]", "[CEL(5,2):TEXTO:              ]", "[CEL(5,3):TEXTO:          ]",
      "[CEL(6,1):TEXTO:HP             ]", "[CEL(6,2):TEXTO:LASERJET 4    ]", "[CEL(6,3):TEXTO:PCL5      ]"};
  EXPECT_EQ(printerRows(capture()), want);
  // The table stays open under PRN, its work area current.
  EXPECT_EQ(workAreas().alias(), "PRN");
}

TEST_F(SheetTest, EmptyTableGivesTitleAndHeadingsOnly) {
  table({});
  EXPECT_TRUE(printerRows(capture()).empty());
}

TEST_F(SheetTest, MissingTableGoesToTheDefaultErrorHandler) {
  tavro::testing::ScriptedPresenter presenter({3});  // Default
  setErrorPresenter(&presenter);
  // After Default the writer returns early, so the file ends with the headings.
  EXPECT_TRUE(printerRows(capture()).empty());
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_NE(presenter.shown[0][0].find("Erro de abertura"), std::string::npos) << presenter.shown[0][0];
}

}  // namespace
}  // namespace tavro::demo
