// MAIN driven by scripted keys on the headless console, from a folder holding the
// demonstration's data files.
#include <cups/cups.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "console/console.h"
#include "console/keys.h"
#include "demo/data/demo_files.h"
#include "demo/demo_main.h"
#include "demo/testing/expected_report.h"
#include "demo/report_pages.h"
#include "dialog/relatorio.h"
#include "dialog/testing/fake_entries.h"
#include "spreadsheet/library.h"
#include "platform/barcode/testing/reader_harness.h"
#include "platform/fs/testing/fixture.h"
#include "platform/printing/testing/pdf_inspect.h"
#include "runtime/program.h"
#include "runtime/routines.h"
#include "runtime/variables.h"

namespace tavro::demo {
namespace {

namespace fsys = std::filesystem;
namespace inspect = printing::inspect;
namespace readers = barcode::testing;
using ::testing::Contains;

class DemoRun : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"PRINTER.DBF", "KARTEX.BMP", "TCHARAM.BMP"})
      fsys::copy_file(fsys::path(TAVRO_DEMO_DATA) / name, name);
    term = &console::installHeadless(25, 80);
    ::setenv("TAVRO_PDF_DIR", folder.path().c_str(), 1);
    cupsSetServer((folder.path() + "/no-cups.sock").c_str());  // no queue: the built-in printer
    spreadsheet::registerLibrary();
    dialog::registerDialog();
  }
  void TearDown() override {
    ::unsetenv("TAVRO_PDF_DIR");
    vars::clearAll();
  }
  int run(std::initializer_list<int> keys, std::string_view typed = {}, std::initializer_list<int> after = {}) {
    term->pushKeys(keys);
    term->pushText(typed);
    term->pushKeys(after);
    return runProgram([this] {
      RoutineFrame frame("MAIN");
      MAIN(*entries);
    });
  }
  // Code page 850 bytes of n screen cells from (row, col).
  static std::string cells(int row, int col, int n) {
    std::string out;
    for (int c = col; c < col + n; ++c) out += static_cast<char>(console::current().screen().at(row, c).ch);
    return out;
  }
  std::set<std::string> files() const {
    std::set<std::string> names;
    for (const auto& e : fsys::directory_iterator(folder.path())) names.insert(e.path().filename());
    return names;
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static std::string todayText() {
    char buf[16];
    std::time_t now = std::time(nullptr);
    std::strftime(buf, sizeof buf, "%d/%m/%y", std::localtime(&now));
    return buf;
  }
  std::string onlyPdf() {
    std::string pdf;
    for (const std::string& f : files())
      if (f.ends_with(".pdf")) {
        EXPECT_TRUE(pdf.empty()) << "more than one PDF";
        pdf = folder.path() + "/" + f;
      }
    return pdf;
  }
  // One page at 600 dots per inch, or a band of it, as a grey image.
  std::string pageImage(const std::string& pdf, int page, const std::string& name, int y = 0, int h = 0) {
    std::vector<std::string> args = {"pdftoppm", "-gray", "-r", "600", "-aa", "no", "-aaVector", "no",
                                     "-f", std::to_string(page), "-l", std::to_string(page)};
    if (h) args.insert(args.end(), {"-x", "0", "-y", std::to_string(y), "-W", "4960", "-H", std::to_string(h)});
    std::string out = folder.path() + "/" + name;
    args.insert(args.end(), {"-singlefile", pdf, out});
    inspect::run(args);
    return out + ".pgm";
  }

  fs::testing::TempFolder folder;
  terminal::HeadlessTerminal* term = nullptr;
  // Where the dialog hands the report: TAVRO and TAVROXL unless a test puts a stand-in.
  dialog::LibraryEntries library;
  dialog::ReportEntries* entries = &library;
};

TEST_F(DemoRun, EscInTheFirstMenuEndsAtOnceWithNoFile) {
  const std::set<std::string> before = files();
  EXPECT_EQ(run({key::Esc}), 0);
  EXPECT_EQ(files(), before);
  EXPECT_NE(term->text().find("TESTE DE RELATORIO COM:"), std::string::npos);
  EXPECT_EQ(term->row(0).find("TESTE DE RELATORIO COM:"), 28u);
  EXPECT_EQ(term->row(1).find("TAVRO"), 37u);
}

TEST_F(DemoRun, CancelledDestinationStillWritesAndLeavesNothing) {
  std::set<std::string> before = files();
  before.insert("TEMP");  // the dialog's scratch folder, made when missing
  EXPECT_EQ(run({key::Enter, key::Enter, key::Esc}), 0);
  EXPECT_EQ(files(), before);
  EXPECT_TRUE(fsys::is_empty(folder.path() + "/TEMP"));
}

TEST_F(DemoRun, FileDestinationKeepsTheThreePagesAsTheTablesGiveThem) {
  // Both orientations write the same text; Esc in the second menu is the printer test.
  struct Case { const char* what; int first, second; } cases[] = {
      {"portrait", key::Enter, key::Enter}, {"landscape", '2', key::Esc}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dayBefore = todayText();
    ASSERT_EQ(run({c.first, c.second, '4'}, "REL.TTM ", {key::Enter}), 0);
    std::string got = read("REL.TTM");
    std::string want = testing::expectedPrinterTest(todayText());
    if (got != want) want = testing::expectedPrinterTest(dayBefore);  // the run crossed midnight
    ASSERT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want);
    fsys::remove("REL.TTM");
    // The end call gives back the start screen with both menus on it.
    EXPECT_EQ(cells(4, 15, 37), "Sistema de Impressao Tavrense - TAVRO");
    EXPECT_EQ(cells(16, 20, 30), " 1. TESTE RETRATO             ");
    EXPECT_EQ(cells(17, 20, 30), " 2. TESTE PAISAGEM            ");
    // The chosen prompt stays lit in the enhanced colour (black on white), the other in
    // the window's bright white on cyan.
    const int lit = c.first == '2' ? 17 : 16;
    EXPECT_EQ(console::current().screen().at(lit, 20).attr, 0x70);
    EXPECT_EQ(console::current().screen().at(33 - lit, 20).attr, 0x3F);
    EXPECT_EQ(cells(22, 30, 5), " Sim ");
    EXPECT_EQ(cells(22, 45, 5), " N\xC6o ");
    EXPECT_EQ(cells(15, 15, 1) + cells(18, 55, 1) + cells(21, 25, 1) + cells(23, 55, 1), "\xDA\xD9\xDA\xD9");
  }
}

TEST_F(DemoRun, PrinterTestOnTheBuiltInPdfPrinter) {
  ASSERT_EQ(run({key::Enter, key::Enter, '2'}), 0);
  const std::string pdf = onlyPdf();
  ASSERT_FALSE(pdf.empty());
  EXPECT_FALSE(files().contains("REL.TTM"));
  const inspect::Info info = inspect::info(pdf);
  EXPECT_EQ(info.pages, 3);
  EXPECT_GT(info.height, info.width);  // portrait

  // Page 1: each "TESTE COM n CPI" line at its pitch, so five letters take 5/n inch.
  const auto words = inspect::words(pdf, 1);
  std::set<int> pitches;
  for (std::size_t i = 0; i + 3 < words.size(); ++i) {
    if (words[i].text != "TESTE" || words[i + 1].text != "COM" || words[i + 3].text != "CPI") continue;
    int n = std::stoi(words[i + 2].text);
    pitches.insert(n);
    EXPECT_NEAR(words[i].xMax - words[i].xMin, 5 * 600.0 / n, 5 * 600.0 / n * 0.03) << n << " cpi";
  }
  EXPECT_EQ(pitches, (std::set<int>{2, 5, 6, 10, 12, 17, 20, 25}));
  const std::string fonts = inspect::fonts(pdf);
  for (const char* face : {"LiberationMono ", "LiberationMono-Bold ", "LiberationMono-Italic ",
                           "LiberationMono-BoldItalic ", "LiberationSerif ", "LiberationSans "})
    EXPECT_NE(fonts.find(face), std::string::npos) << face << "\n" << fonts;

  // Page 2: every symbology a free reader knows, with its check digit.
  const std::string page2 = pageImage(pdf, 2, "page2");
  const auto found = readers::zbar(page2);
  for (const char* want : {"EAN-13:7891360431237", "EAN-13:7891360434566", "EAN-13:7891360437772",
                           "EAN-13:7891360433453", "EAN-8:04210009", "UPC-A:012345678912", "UPC-E:01234565",
                           "CODE-39:ABC123", "CODE-39:ABC123$", "I2/5:1234", "I2/5:123456789012",
                           "I2/5:00748911222200157907239233480210589905700000297049", "Codabar:A40156A",
                           "Codabar:A-1234A", "CODE-93:ABC-123", "CODE-93:TEST93", "CODE-128:Code 128",
                           "CODE-128:1234567890", "CODE-128:Wikipedia"})
    EXPECT_THAT(found, Contains(want));
  EXPECT_THAT(found, Contains("QR-Code:" + std::string(kQrAddress)));
  const auto words2 = inspect::words(pdf, 2);
  auto band = [&](const char* label, const char* name) {
    auto w = std::find_if(words2.begin(), words2.end(), [&](const inspect::Word& x) { return x.text == label; });
    EXPECT_NE(w, words2.end()) << label;
    return w == words2.end() ? std::string() : pageImage(pdf, 2, name, static_cast<int>(w->yMin), 520);
  };
  EXPECT_THAT(readers::zxing(band("PDF417:", "pdf417")),
              Contains("PDF417:Hello, World of Quorvel!!! It is 2D barcode PDF417 :)"));
  const std::string matrix = band("DATAMATRIX:", "matrix");
  EXPECT_THAT(readers::zxing(matrix), Contains("DataMatrix:Hello, World of Quorvel!!! It is 2D barcode DataMatrix :)"));
  EXPECT_THAT(readers::dmtx(matrix), Contains("Hello, World of Quorvel!!! It is 2D barcode DataMatrix :)"));

  // Page 3: the receipt's and the clearing copy's ITF symbols of the 44 digits, each
  // over the form picture drawn at 310 by 170 pixels, 14 device pixels a pixel.
  const std::string number = "I2/5:99990431900000044961234567123145621234567891";
  EXPECT_THAT(readers::zbar(pageImage(pdf, 3, "receipt", 0, 3508)), Contains(number));
  EXPECT_THAT(readers::zbar(pageImage(pdf, 3, "clearing", 3508, 3508)), Contains(number));
  const std::string images = inspect::run({"pdfimages", "-list", "-f", "3", "-l", "3", pdf});
  const std::regex form(R"(image +310 +170 +rgb +3 +8 +\w+ +\w+ +\d+ +\d+ +(\d+) +(\d+))");
  int forms = 0;
  for (std::sregex_iterator m(images.begin(), images.end(), form), end; m != end; ++m, ++forms) {
    EXPECT_EQ(std::stoi((*m)[1]), 43) << images;  // 600 / 14 = 42.9 pixels per inch
    EXPECT_EQ(std::stoi((*m)[2]), 43) << images;
  }
  EXPECT_EQ(forms, 2) << images;
}

TEST_F(DemoRun, LandscapeReachesThePrinterThroughTheEndCall) {
  ASSERT_EQ(run({'2', 'N', '2'}), 0);
  const std::string pdf = onlyPdf();
  ASSERT_FALSE(pdf.empty());
  // The same rows on a wider, shorter sheet: the long pages run on to further sheets.
  inspect::Info info = inspect::info(pdf);
  EXPECT_GE(info.pages, 3);
  EXPECT_GT(info.width, info.height);
}

TEST_F(DemoRun, SpreadsheetChoiceHandsThePrinterTableReportToTheSpreadsheetEntry) {
  // A stand-in for the entries records what the end call hands them.
  std::vector<std::string> handed, switches, reports;
  dialog::testing::FakeEntries fake([&](const char* entry, std::vector<Value>& args) {
    handed.emplace_back(entry);
    switches.push_back(args.at(1).isText() ? args[1].asText() : "NIL");
    reports.push_back(read(args.at(0).asText()));
    return Value();
  });
  entries = &fake;
  const int code = run({key::Enter, 'S', '4'}, "REL.TTM ", {key::Enter});
  entries = &library;
  ASSERT_EQ(code, 0);
  ASSERT_EQ(handed, std::vector<std::string>{"TAVROXL"});
  ASSERT_EQ(switches, std::vector<std::string>{"/A"});
  const std::string& report = reports[0];
  EXPECT_TRUE(report.starts_with("[FONT:VERDANA]\r\n[LINHAS:3][PAG][BORDAS:A3C]\r\n")) << report.substr(0, 80);
  // Rows 0 to 22, then three rows for each printer of the table, in its order.
  std::string rows;
  int row = 4;
  for (const data::TextPrinter& p : data::textPrinters()) {
    auto cell = [&](int col, const std::string& value, std::size_t width) {
      return "\r\n[CEL(" + std::to_string(row) + "," + std::to_string(col) + "):TEXTO:" + value +
             std::string(width - value.size(), ' ') + "]";
    };
    rows += cell(1, p.maker, 15) + cell(2, p.model, 14) + cell(3, p.emulation, 10);
    ++row;
  }
  EXPECT_TRUE(report.ends_with(rows)) << report;
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 22 + 3 * static_cast<long>(data::textPrinters().size()));
}

// The printer table as a workbook: kept with the file destination, printed through the
// spreadsheet application's print with the default printer.
TEST_F(DemoRun, SpreadsheetTestListsThePrinterTable) {
  if (!Routines::find("TAVROXL")) GTEST_SKIP() << "this build has no spreadsheet entry";
  ASSERT_EQ(run({key::Enter, 'S', '4'}, "REL.TTM ", {key::Enter}), 0);
  ASSERT_TRUE(files().contains("REL.XLS"));
  std::vector<std::string> check = {"/usr/bin/python3", TAVRO_SOURCE_DIR "/tests/demo/check_printer_workbook.py",
                                    folder.path() + "/REL.XLS"};
  for (const data::TextPrinter& p : data::textPrinters()) check.insert(check.end(), {p.maker, p.model, p.emulation});
  int status = 0;
  const std::string faults = inspect::run(check, &status);
  EXPECT_EQ(status, 0) << faults;

  ASSERT_EQ(run({key::Enter, 'S', '2'}), 0);
  const std::string pdf = onlyPdf();
  ASSERT_FALSE(pdf.empty());
  const std::string text = inspect::run({"pdftotext", "-layout", pdf, "-"});
  for (const data::TextPrinter& p : data::textPrinters()) EXPECT_NE(text.find(p.model), std::string::npos) << p.model;
  EXPECT_NE(text.find("FABRICANTE"), std::string::npos);
}

}  // namespace
}  // namespace tavro::demo
