// Workbooks made through the automation client, opened and printed by LibreOffice.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "platform/automation/application.h"
#include "platform/printing/testing/pdf_inspect.h"
#include "platform/printing/print_jobs.h"
#include "platform/printing/printers.h"
#include "spreadsheet/excel_object.h"
#include "spreadsheet/testing/excel_fakes.h"

namespace tavro::spreadsheet {
namespace {

namespace stdfs = std::filesystem;
using namespace testing;
using printing::inspect::run;
using printing::inspect::ScratchDir;

// A file that is missing or cannot be opened gives an empty string, not an error. The wait for the
// options file below relies on that.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets a fresh workbook, built cell by cell through the automation client in SetUp. Text
// goes in as code page 850 bytes and is looked for as UTF-8 in what LibreOffice writes, so \xA2
// must come back as \xC3\xB3.
class LibreOffice : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* cups = std::getenv("TAVRO_CUPS_DIR");
    if (!cups) GTEST_SKIP() << "needs the cups fixture (TAVRO_CUPS_DIR)";
    cupsDir = cups;
    cupsSetServer((cupsDir + "/cups.sock").c_str());
    ::setenv("TAVRO_PDF_DIR", pdfDir.path().c_str(), 1);
    ::setenv("TMPDIR", tmp.path().c_str(), 1);
    automation::Services services = automation::systemServices();
    sheet = newSheet(app, services);
    set(cell(sheet, 1, 1), "Value", Value("Relat\xA2rio mensal"));
    set(get(cell(sheet, 1, 1), "Font"), "Bold", Value(true));
    set(cell(sheet, 2, 1), "Value", Value(12.5));
    set(cell(sheet, 3, 1), "Value", Value(7));
    set(cell(sheet, 4, 1), "Value", Value("=@SUM(A2:A3)"));
    set(cell(sheet, 2, 2), "NumberFormat", Value("#.##0,00"));
    set(cell(sheet, 2, 2), "Value", Value(1234.5));
    set(call(sheet, "Columns", {Value(2)}), "ColumnWidth", Value(14));
    // A6 is the top left cell of the merged range, so the text put there next is the one the whole
    // range shows.
    call(call(sheet, "Range", {Value("A6:C6")}), "Merge");
    set(cell(sheet, 6, 1), "Value", Value("mesclado"));
    set(get(sheet, "PageSetup"), "RightHeader", Value(" P\xA0g.:&P/&N"));
    // Settings put into the file after the writer: LibreOffice reads that file too.
    set(get(sheet, "PageSetup"), "Draft", Value(true));
    set(get(sheet, "PageSetup"), "HeaderMargin", Value(0));
  }
  void TearDown() override {
    ::unsetenv("TAVRO_PDF_DIR");
    ::unsetenv("TMPDIR");
    // GoogleTest runs TearDown after a skipped SetUp too. An empty cupsDir marks that case, in
    // which nothing was printed or converted.
    if (!cupsDir.empty()) {
      EXPECT_TRUE(stdfs::is_empty(tmp.path())) << "no profile or PDF is left";
    }
  }
  std::string printerPort(const std::string& name) {
    for (const auto& e : printing::SystemPrinters().details())
      if (e.name == name) return e.port;
    return "";
  }
  // Lists only the .data files, by full path, so that a job counts once although its options lie
  // beside it in a second file.
  std::set<std::string> jobs() {
    std::set<std::string> out;
    for (const auto& e : stdfs::directory_iterator(cupsDir + "/jobs"))
      if (e.path().extension() == ".data") out.insert(e.path().string());
    return out;
  }

  std::string cupsDir;
  // Kept apart because tmp has to be empty at the end: PDFs and converted files go to the other
  // two.
  ScratchDir pdfDir, tmp, dir;
  Value app, sheet;
};

TEST_F(LibreOffice, OpensTheSavedWorkbook) {
  std::string path = dir / "REL.XLS";
  call(get(app, "ActiveWorkbook"), "SaveAs", {Value(path)});
  // A profile of its own keeps this run away from the user's settings and from another running
  // LibreOffice. It is removed at the end of the test body, before TearDown looks at tmp.
  ScratchDir profile;
  int status = -1;
  run({"soffice", "--headless", "--norestore", "-env:UserInstallation=file://" + profile.path(), "--convert-to",
       // Comma separated, UTF-8, cells as shown.
       "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true", "--outdir", dir.path(), path},
      &status);
  EXPECT_EQ(status, 0);
  std::string csv = readFile(dir / "REL.csv");
  EXPECT_NE(csv.find("Relat\xC3\xB3rio mensal"), std::string::npos) << csv;
  EXPECT_NE(csv.find("12.5"), std::string::npos) << csv;
  // The comma in the number is also the field separator, hence the quotes around the field.
  EXPECT_NE(csv.find("\"1,234.50\""), std::string::npos) << "the format in the file's own form: " << csv;
  EXPECT_NE(csv.find("mesclado"), std::string::npos) << csv;
  // 12.5 in A2 plus 7 in A3, through =@SUM(A2:A3).
  EXPECT_NE(csv.find("19.5"), std::string::npos) << "the formula computed on opening: " << csv;
}

TEST_F(LibreOffice, PrintsOnTheBuiltInPdfPrinter) {
  set(app, "ActivePrinter", Value("PDF em FILE:"));
  call(sheet, "PrintOut", {Value(), Value(), Value(1)});
  std::string pdf = printing::lastPdfPath();
  ASSERT_FALSE(pdf.empty());
  std::string text = run({"pdftotext", "-layout", pdf, "-"});
  // The last text is the right header: &P/&N on a single page becomes 1/1.
  for (const char* shown : {"Relat\xC3\xB3rio mensal", "12.5", "19.5", "1,234.50", "mesclado", "P\xC3\xA1g.:1/1"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
}

TEST_F(LibreOffice, PrintsOnACupsQueueWithTheCopies) {
  std::string port = printerPort("capture");
  ASSERT_FALSE(port.empty());
  set(app, "ActivePrinter", Value("CAPTURE em " + port));
  // Taken before printing, since the new job is recognised only by its absence from this set.
  auto before = jobs();
  call(sheet, "PrintOut", {Value(), Value(), Value(2)});
  std::string job;
  for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
       job.empty() && std::chrono::steady_clock::now() < deadline;
       std::this_thread::sleep_for(std::chrono::milliseconds(100)))
    for (const std::string& j : jobs())
      if (!before.count(j)) job = j;
  ASSERT_FALSE(job.empty()) << "no job arrived";
  std::string options;
  // The document can be seen before its options are complete, so the file is read again until
  // copies= appears or ten seconds have passed.
  for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       options.find("copies=") == std::string::npos && std::chrono::steady_clock::now() < deadline;
       std::this_thread::sleep_for(std::chrono::milliseconds(100)))
    options = readFile(stdfs::path(job).replace_extension(".options"));
  EXPECT_NE(options.find("copies=2"), std::string::npos) << options;
  EXPECT_EQ(readFile(job).substr(0, 4), "%PDF");
}

}  // namespace
}  // namespace tavro::spreadsheet
