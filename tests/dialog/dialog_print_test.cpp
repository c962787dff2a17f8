// Reports captured by the dialog and handed to the real print entry: printed on the
// built-in PDF printer (read back with poppler) and on the private scheduler's queue.
#include <cups/cups.h>
#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "console/console.h"
#include "dialog/relatorio.h"
#include "frontend/library.h"
#include "frontend/testing/fixture.h"
#include "platform/fs/files.h"
#include "platform/printing/testing/pdf_inspect.h"
#include "runtime/variables.h"
#include "../lib/captured_jobs.h"

namespace tavro::dialog {
namespace {

namespace stdfs = std::filesystem;
namespace inspect = printing::inspect;
using ::testing::HasSubstr;

class DialogPrint : public frontend::testing::FrontendTest {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("TAVRO_CUPS_DIR");
    if (!dir) GTEST_SKIP() << "needs the cups fixture (TAVRO_CUPS_DIR)";
    FrontendTest::SetUp();
    cupsSetServer((std::string(dir) + "/cups.sock").c_str());
    ::setenv("TAVRO_PDF_DIR", folder.path().c_str(), 1);
    ::unsetenv("TAVROTMP");
    jobs = cups_fixture::CapturedJobs(stdfs::path(dir) / "jobs");
    frontend::registerLibrary();
    registerDialog();
    con().setMode(25, 80);
  }
  void TearDown() override {
    ::unsetenv("TAVRO_PDF_DIR");
    FrontendTest::TearDown();
  }
  // The job that arrived on the queue since SetUp: its document and its options.
  std::pair<std::string, std::string> arrived(const std::string& queue) {
    std::optional<stdfs::path> job = jobs.next(queue);
    if (!job) {
      ADD_FAILURE() << "no job arrived on " << queue;
      return {};
    }
    stdfs::path options = *job;
    options.replace_extension(".options");
    return {read(*job), read(options)};
  }
  static void writeReport() {
    writeAt(0, 0, "[B]Relatorio[\\B] de teste");
    writeAt(3, 10, "Linha quatro");
  }
  cups_fixture::CapturedJobs jobs;
};

TEST_F(DialogPrint, DefaultPrinterGetsTheReportInLandscapeWithItsCopies) {
  beginReport({.destination = Value(2), .copies = Value(2)});
  writeReport();
  EXPECT_EQ(endReport({.landscape = Value(true)}).asNumber(), 2);
  auto [pdf, options] = arrived("capture");
  ASSERT_EQ(pdf.substr(0, 4), "%PDF");
  write("job.pdf", pdf);
  const inspect::Info info = inspect::info("job.pdf");
  EXPECT_GT(info.width, info.height);
  EXPECT_THAT(inspect::run({"pdftotext", "-layout", "job.pdf", "-"}), HasSubstr("Linha quatro"));
  EXPECT_THAT(options, HasSubstr("copies=2"));
  // The print entry owns the report and deleted it.
  EXPECT_TRUE(fs::list("TEMP\\*.*").valueOr({}).empty());
  EXPECT_EQ(listing(), "TEMP\njob.pdf\n");
}

TEST_F(DialogPrint, OtherPrinterByNameWithPitchAndMargins) {
  beginReport({.destination = Value(3), .mode = Value(4)});
  writeReport();
  endReport({.printer = Value("capture"), .pitch = Value(12),
             .margins = Value::array({Value(2), Value(), Value(5), Value()})});
  auto [pdf, options] = arrived("capture");
  ASSERT_EQ(pdf.substr(0, 4), "%PDF");
  write("job.pdf", pdf);
  const inspect::Info info = inspect::info("job.pdf");
  EXPECT_LT(info.width, info.height);
  EXPECT_THAT(inspect::run({"pdftotext", "job.pdf", "-"}), HasSubstr("Relatorio de teste"));
}

TEST_F(DialogPrint, ScreenDestinationPrintsOnTheBuiltInPdfPrinter) {
  beginReport({.destination = Value(1), .mode = Value(4)});
  writeReport();
  endReport({});
  std::vector<std::string> pdfs;
  for (const auto& e : stdfs::directory_iterator(folder.path()))
    if (e.path().extension() == ".pdf") pdfs.push_back(e.path());
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_THAT(inspect::run({"pdftotext", "-layout", pdfs[0], "-"}), HasSubstr("Relatorio de teste"));
  EXPECT_TRUE(fs::list("TEMP\\*.*").valueOr({}).empty());
}

}  // namespace
}  // namespace tavro::dialog
