#include "spreadsheet/excel_object.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/automation/refusal.h"
#include "platform/automation/testing/workbook_inspect.h"
#include "platform/printing/testing/pdf_inspect.h"
#include "runtime/dates.h"
#include "runtime/error.h"
#include "spreadsheet/testing/excel_fakes.h"

namespace tavro::spreadsheet {
namespace {

namespace stdfs = std::filesystem;
using namespace testing;
using printing::inspect::ScratchDir;

std::vector<std::string> entriesOf(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : stdfs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A fresh scratch folder as TMPDIR, so a test sees what printing leaves there.
class ExcelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TMPDIR");
    oldTmp = old ? old : "";
    hadTmp = old != nullptr;
    ::setenv("TMPDIR", tmp.path().c_str(), 1);
    sheet = newSheet(app, fakes.services());
  }
  void TearDown() override {
    if (hadTmp) ::setenv("TMPDIR", oldTmp.c_str(), 1);
    else ::unsetenv("TMPDIR");
  }
  std::string save(const std::string& name = "REL1234.XLS") {
    std::string path = dir / name;
    call(get(app, "ActiveWorkbook"), "SaveAs", {Value(path)});
    return path;
  }

  ScratchDir tmp, dir;
  std::string oldTmp;
  bool hadTmp = false;
  Fakes fakes;
  Value app, sheet;
};

TEST_F(ExcelTest, WorkbookReadsBackAsBuilt) {
  std::string logo = dir / "logo.png";
  {
    // The smallest PNG: one white pixel.
    static const unsigned char png[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xDE, 0x00,
        0x00, 0x00, 0x0C, 0x49, 0x44, 0x41, 0x54, 0x08, 0xD7, 0x63, 0xF8, 0xFF, 0xFF, 0x3F, 0x00, 0x05, 0xFE,
        0x02, 0xFE, 0xDC, 0xCC, 0x59, 0xE7, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60,
        0x82};
    std::ofstream(logo, std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
  }
  Value page = get(sheet, "PageSetup");
  set(page, "Orientation", Value(2));
  set(page, "Draft", Value(true));
  set(page, "PaperSize", Value(8));
  set(page, "TopMargin", Value(1));
  set(page, "BottomMargin", Value(2));
  set(page, "LeftMargin", Value(3));
  set(page, "RightMargin", Value(4));
  set(page, "HeaderMargin", Value(0));
  set(page, "FooterMargin", Value(0));
  set(page, "PrintTitleRows", Value("$1:$3"));
  set(page, "RightHeader", Value(" P\xA0g.:&P/&N"));
  set(get(page, "LeftHeaderPicture"), "Filename", Value(logo));
  set(page, "LeftHeader", Value("&G"));
  set(get(get(sheet, "Cells"), "Font"), "Size", Value(17));

  set(cell(sheet, 1, 1), "Value", Value("Relat\xA2rio"));  // code page 850 "ó"
  set(get(cell(sheet, 1, 1), "Font"), "Bold", Value(true));
  set(get(cell(sheet, 1, 1), "Font"), "ColorIndex", Value(3));
  set(get(cell(sheet, 1, 1), "Interior"), "ColorIndex", Value(11));
  set(cell(sheet, 1, 2), "NumberFormat", Value("#.##0,00"));
  set(cell(sheet, 1, 2), "Value", Value(12.5));
  set(cell(sheet, 2, 2), "Value", Value(7));
  set(cell(sheet, 1, 3), "NumberFormat", Value("dd/mm/yy"));
  set(cell(sheet, 1, 3), "Value", Value::date(dates::fromYmd(2026, 12, 21)));
  set(cell(sheet, 3, 2), "Value", Value("=@SUM(B1:B2)"));
  Value a2 = get(cell(sheet, 2, 1), "Font");
  set(a2, "Name", Value("Courier New"));
  set(a2, "Italic", Value(true));
  set(a2, "Underline", Value(true));
  set(a2, "Strikethrough", Value(true));
  set(a2, "Superscript", Value(true));
  set(a2, "ColorIndex", Value(41));
  set(cell(sheet, 2, 1), "Value", Value("x"));
  for (int edge = 1; edge <= 4; ++edge)
    set(call(call(sheet, "Range", {Value("A4:C4")}), "Borders", {Value(edge)}), "LineStyle", Value(1));
  set(call(sheet, "Columns", {Value(2)}), "HorizontalAlignment", Value(-4108));
  set(call(sheet, "Columns", {Value(1)}), "ColumnWidth", Value(16));
  set(call(sheet, "Columns", {Value(3)}), "ColumnWidth", Value(18));
  set(cell(sheet, 5, 2), "Value", Value("after"));  // a new cell takes its column's look
  set(cell(sheet, 6, 1), "VerticalAlignment", Value(-4160));
  set(cell(sheet, 6, 1), "WrapText", Value(true));
  set(cell(sheet, 6, 1), "Value", Value("quebra de linha"));
  call(call(sheet, "Range", {Value("A7:C7")}), "Merge");

  auto wb = automation::inspect::readBack(save());
  std::map<std::string, std::string> want = {
      {"A1.value", "Relat\xC3\xB3rio"}, {"A1.font", "Arial/17"}, {"A1.b", "1"}, {"A1.color", "FF0000"},
      {"A1.fill", "000080"}, {"B1.value", "12.5"}, {"B1.type", "n"}, {"B1.format", "#,##0.00"},
      {"B1.h", "center"}, {"C1.value", "2026-12-21 00:00:00"}, {"C1.format", "dd/mm/yy"},
      {"B3.value", "=SUM(B1:B2)"}, {"B3.type", "f"}, {"A2.font", "Courier New/17"}, {"A2.i", "1"},
      {"A2.u", "single"}, {"A2.strike", "1"}, {"A2.script", "superscript"}, {"A2.color", "3366FF"},
      {"A4.border.left", "thin"}, {"B4.border.right", "thin"}, {"C4.border.top", "thin"},
      {"C4.border.bottom", "thin"}, {"B5.value", "after"}, {"B5.h", "center"}, {"A6.v", "top"},
      {"A6.wrap", "1"}, {"width.A", "16.7109"}, {"width.C", "18.7109"}, {"merge", "A7:C7"},
      {"orientation", "landscape"}, {"paper", "8"}, {"draft", "True"}, {"margin.top", "1"},
      {"margin.bottom", "2"}, {"margin.left", "3"}, {"margin.right", "4"}, {"margin.header", "0"},
      {"margin.footer", "0"}, {"header.right", " P\xC3\xA1g.:&P/&N"}, {"header.left", "&G"},
      {"header.pictures", "LH"}, {"media", "1"}, {"titles", "$1:$3"},
  };
  for (const auto& [key, value] : want) EXPECT_EQ(wb[key], value) << key;
  EXPECT_EQ(wb.count("B2.h"), 1u) << "a cell set before its column's alignment takes it too";
  EXPECT_EQ(wb.count("A3.value"), 0u);
}

// A refused request is a run-time error naming the member and saying why; the name of
// the failure is kept for the guarded blocks.
TEST_F(ExcelTest, RefusalsAreAutomationErrors) {
  std::string notPicture = dir / "nota.txt";
  std::ofstream(notPicture) << "texto";
  struct Case {
    const char* what;
    std::function<void()> run;
    const char* text;  // in the message
    const char* name;
  };
  const Case cases[] = {
      {"unknown member", [&] { get(sheet, "Foo"); }, "Membro desconhecido: FOO", automation::kUnknownName},
      {"unknown font member", [&] { set(get(cell(sheet, 1, 1), "Font"), "Blink", Value(true)); },
       "Membro desconhecido: BLINK", automation::kUnknownName},
      {"row 0", [&] { cell(sheet, 0, 1); }, "Linha fora de 1 a 1048576: 0", automation::kRefused},
      {"column past XFD", [&] { cell(sheet, 1, 16385); }, "Coluna fora", automation::kRefused},
      {"bad range", [&] { call(sheet, "Range", {Value("A0:B2")}); }, "inv\xA0lido: A0:B2", automation::kRefused},
      {"bad range text", [&] { call(sheet, "Range", {Value("1A")}); }, "inv\xA0lido: 1A", automation::kRefused},
      {"colour past 56", [&] { set(get(cell(sheet, 1, 1), "Interior"), "ColorIndex", Value(57)); },
       "ColorIndex fora de 1 a 56: 57", automation::kRefused},
      {"border 5", [&] { call(cell(sheet, 1, 1), "Borders", {Value(5)}); }, "Borda fora", automation::kRefused},
      {"alignment", [&] { set(cell(sheet, 1, 1), "HorizontalAlignment", Value(3)); }, "n\xC6o aceito: 3",
       automation::kRefused},
      {"not a picture", [&] { set(get(get(sheet, "PageSetup"), "CenterHeaderPicture"), "Filename", Value(notPicture)); },
       "formato n\xC6o aceito", automation::kRefused},
      {"missing picture", [&] { set(get(get(sheet, "PageSetup"), "RightHeaderPicture"), "Filename", Value("nada.png")); },
       "Figura n\xC6o encontrada", automation::kRefused},
      {"title rows", [&] { set(get(sheet, "PageSetup"), "PrintTitleRows", Value("$A:$B")); }, "t\xA1tulo",
       automation::kRefused},
      {"value of a column", [&] { set(call(sheet, "Columns", {Value(1)}), "Value", Value(1)); }, "colunas",
       automation::kRefused},
      {"bold as text", [&] { set(get(cell(sheet, 1, 1), "Font"), "Bold", Value("sim")); }, "Tipo de valor",
       automation::kTypeMismatch},
      {"copies 0", [&] { call(sheet, "PrintOut", {Value(), Value(), Value(0)}); }, "C\xA2pias", automation::kRefused},
      {"infinite number", [&] { set(cell(sheet, 1, 1), "Value", Value(1e308 * 10)); }, "N\xA3mero inv\xA0lido",
       automation::kRefused},
  };
  for (const Case& c : cases) {
    try {
      c.run();
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.subsystem(), "EXCEL") << c.what;
      EXPECT_NE(e.message().find(c.text), std::string::npos) << c.what << ": " << e.message();
      EXPECT_EQ(lastAutomationError(), c.name) << c.what;
    }
  }
  EXPECT_TRUE(fakes.sent.empty());
}

// Whole-sheet and whole-column settings stay settings: they make no cells.
TEST_F(ExcelTest, WholeSheetSettingsMakeNoCells) {
  set(cell(sheet, 3, 2), "Value", Value(1));
  set(get(get(sheet, "Cells"), "Font"), "Name", Value("Verdana"));
  set(call(sheet, "Columns", {Value(5)}), "HorizontalAlignment", Value(-4152));
  auto model = applicationOf(app);
  ASSERT_TRUE(model);
  const automation::Sheet& s = model->activeWorkbook()->activeSheet();
  EXPECT_EQ(s.cellCount(), 1);
  EXPECT_EQ(get(get(cell(sheet, 3, 2), "Font"), "Name"), Value("Verdana"));
  EXPECT_EQ(get(get(cell(sheet, 900, 7), "Font"), "Name"), Value("Verdana"));
  EXPECT_EQ(get(cell(sheet, 900, 5), "HorizontalAlignment"), Value(-4152));
  EXPECT_EQ(s.cellCount(), 1) << "reading makes no cells either";
}

TEST_F(ExcelTest, ValuesReadBackAsGiven) {
  struct Case {
    Value given, read;
  };
  const Case cases[] = {
      {Value(12.5), Value(12.5)},
      {Value("texto"), Value("texto")},
      {Value("=@SUM(A1:A3)"), Value("=SUM(A1:A3)")},
      {Value(true), Value(true)},
      {Value::date(dates::fromYmd(2026, 12, 21)), Value::date(dates::fromYmd(2026, 12, 21))},
      {Value::date(dates::fromYmd(1900, 1, 1)), Value::date(dates::fromYmd(1900, 1, 1))},
      {Value::date(0), Value()},
      {Value(), Value()},
  };
  for (const Case& c : cases) {
    set(cell(sheet, 1, 1), "Value", c.given);
    EXPECT_EQ(get(cell(sheet, 1, 1), "Value"), c.read) << c.given.typeLetter();
  }
}

// An existing workbook is replaced only by a complete one; a failed save leaves the old
// file and nothing else.
TEST_F(ExcelTest, SaveReplacesOnlyWhenComplete) {
  std::string path = dir / "REL.XLS";
  std::ofstream(path) << "old";
  set(cell(sheet, 1, 1), "Value", Value("novo"));
  save("REL.XLS");
  EXPECT_EQ(automation::inspect::readBack(path)["A1.value"], "novo");
  EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"REL.XLS"});

  stdfs::create_directory(dir / "PASTA.XLS");
  EXPECT_THROW(save("PASTA.XLS"), RuntimeError);
  EXPECT_THROW(save("falta/REL.XLS"), RuntimeError);
  EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"PASTA.XLS", "REL.XLS"}));
  EXPECT_EQ(automation::inspect::readBack(path)["A1.value"], "novo");
}

TEST_F(ExcelTest, PrintOutSendsOneJobWithTheCopies) {
  set(cell(sheet, 1, 1), "Value", Value("x"));
  set(get(sheet, "PageSetup"), "PaperSize", Value(11));
  // A DOS-style name: the job is named after its file name alone.
  call(get(app, "ActiveWorkbook"), "SaveAs", {Value("C:" + dir.path() + "\\DOS.XLS")});
  EXPECT_TRUE(stdfs::exists(dir / "DOS.XLS"));
  call(sheet, "PrintOut", {Value(), Value(), Value(3)});
  ASSERT_EQ(fakes.sent.size(), 1u);
  EXPECT_EQ(fakes.sent[0].printer, "capture");
  EXPECT_EQ(fakes.sent[0].job.copies, 3);
  EXPECT_EQ(fakes.sent[0].job.paper, 11);
  EXPECT_EQ(fakes.sent[0].job.title, "DOS");
  EXPECT_EQ(fakes.sent[0].bytes.substr(0, 4), "%PDF");
  ASSERT_EQ(fakes.converter->workbooks.size(), 1u);
  EXPECT_TRUE(entriesOf(tmp.path()).empty()) << "the private folders go";
}

TEST_F(ExcelTest, FailedPrintIsReportedAndLeavesNothing) {
  std::string path = save();
  struct Case {
    const char* failure;
    const char* output;
    const char* text;
  };
  const Case cases[] = {
      {"LibreOffice n\xC6o encontrado (soffice)", "", "LibreOffice n\xC6o encontrado"},
      {"", "<html>", "n\xC6o gerou um PDF"},
  };
  for (const Case& c : cases) {
    fakes.converter->failure = c.failure;
    fakes.converter->output = c.output;
    try {
      call(sheet, "PrintOut");
      ADD_FAILURE() << c.text << ": printed";
    } catch (const RuntimeError& e) {
      EXPECT_NE(e.message().find("Impress\xC6o falhou"), std::string::npos) << e.message();
      EXPECT_NE(e.message().find(c.text), std::string::npos) << e.message();
    }
    EXPECT_TRUE(entriesOf(tmp.path()).empty());
  }
  EXPECT_TRUE(fakes.sent.empty());
  EXPECT_TRUE(stdfs::exists(path)) << "the workbook stays";
}

TEST_F(ExcelTest, ActivePrinterTakesAnInstalledNameWithItsPort) {
  EXPECT_EQ(get(app, "ActivePrinter"), Value("capture em ipp://localhost/printers/capture"));
  struct Case {
    const char* text;
    bool accepted;
  };
  const Case cases[] = {
      {"LPT em LPT1:", true},  {"lpt em lpt1:", true}, {"lpt em Ne00:", false},
      {"nada em LPT1:", false}, {"lpt", false},        {"lpt em ", false},
  };
  for (const Case& c : cases) {
    bool accepted = true;
    guarded([&] { set(app, "ActivePrinter", Value(c.text)); }, [&] { accepted = false; });
    EXPECT_EQ(accepted, c.accepted) << c.text;
    if (!accepted) {
      EXPECT_EQ(lastAutomationError(), automation::kRefused);
    }
  }
  EXPECT_EQ(get(app, "ActivePrinter"), Value("lpt em LPT1:"));
  call(sheet, "PrintOut");
  ASSERT_EQ(fakes.sent.size(), 1u);
  EXPECT_EQ(fakes.sent[0].printer, "lpt");
}

TEST_F(ExcelTest, ApplicationMembers) {
  EXPECT_EQ(get(get(app, "Workbooks"), "Count"), Value(1));
  EXPECT_EQ(get(app, "Visible"), Value(false));
  set(app, "visible", Value(true));
  set(app, "DISPLAYALERTS", Value(false));
  EXPECT_EQ(get(app, "Visible"), Value(true));
  EXPECT_EQ(get(app, "DisplayAlerts"), Value(false));
  call(sheet, "PrintPreview");
  EXPECT_EQ(fakes.previewed.size(), 1u);
  call(app, "Quit");
  EXPECT_EQ(get(app, "Visible"), Value(false));
  Value other(createExcelApplication(fakes.services()));
  EXPECT_EQ(get(other, "ActiveWorkbook"), Value()) << "a new application, never the running one";
}

}  // namespace
}  // namespace tavro::spreadsheet
