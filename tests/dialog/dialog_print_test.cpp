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
#include "console/keys.h"
#include "frontend/testing/fixture.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/printing/testing/pdf_inspect.h"
#include "runtime/variables.h"
#include "../lib/captured_jobs.h"

namespace tavro::dialog {
namespace {

namespace stdfs = std::filesystem;
namespace inspect = printing::inspect;
using ::testing::HasSubstr;

// Each test writes a report between beginReport and endReport, and endReport does the printing
// before it returns. Keys for a dialog must be queued before the call that opens it.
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
    registerDialog();  // brings the entries it calls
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
    // The options lie beside the document under the same name, with only the extension changed.
    stdfs::path options = *job;
    options.replace_extension(".options");
    return {read(*job), read(options)};
  }
  static void writeReport() {
    // [B] and [\B] are marks for the printer, not text: the tests look for "Relatorio de teste"
    // without them. Row 3 counts from zero, hence the words "Linha quatro".
    writeAt(0, 0, "[B]Relatorio[\\B] de teste");
    writeAt(3, 10, "Linha quatro");
  }
  cups_fixture::CapturedJobs jobs;
};

TEST_F(DialogPrint, DefaultPrinterGetsTheReportInLandscapeWithItsCopies) {
  beginReport({.destination = Value(2), .copies = Value(2)});
  writeReport();
  EXPECT_EQ(endReport({.landscape = Value(true)}).destination.asNumber(), 2);
  auto [pdf, options] = arrived("capture");
  ASSERT_EQ(pdf.substr(0, 4), "%PDF");
  // The PDF tools read from a file, so the captured bytes are stored in the test folder. This is
  // the job.pdf that the folder listing below contains.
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
  // With the printer named here nobody has to choose one, so no key is queued. The blank entries
  // in the margins leave those sides unset.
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
  // Destination 1 with mode 4 makes a PDF without a key being pressed. With mode 3, used further
  // down, the report is shown until Esc.
  beginReport({.destination = Value(1), .mode = Value(4)});
  writeReport();
  endReport({});
  std::vector<std::string> pdfs;
  for (const auto& e : stdfs::directory_iterator(folder.path()))
    if (e.path().extension() == ".pdf") pdfs.push_back(e.path());
  // TAVRO_PDF_DIR points at the test folder, so the PDF appears there. Exactly one means that the
  // report was printed once.
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_THAT(inspect::run({"pdftotext", "-layout", pdfs[0], "-"}), HasSubstr("Relatorio de teste"));
  EXPECT_TRUE(fs::list("TEMP\\*.*").valueOr({}).empty());
}

// What the application learns from the end call.
TEST_F(DialogPrint, EndCallSaysWhatBecameOfTheReport) {
  beginReport({.destination = Value(1), .mode = Value(4)});
  writeReport();
  ReportResult pdf = endReport({});
  EXPECT_EQ(pdf.outcome, ReportOutcome::Printed);
  EXPECT_TRUE(pdf.document.starts_with(folder.path() + "/")) << pdf.document;
  EXPECT_EQ(read(pdf.document).substr(0, 4), "%PDF");
  EXPECT_FALSE(pdf.exitCode);

  beginReport({.destination = Value(2)});
  writeReport();
  ReportResult queue = endReport({});
  EXPECT_EQ(queue.outcome, ReportOutcome::Printed);
  // A queue leaves no file to point to, so the document is blank although the outcome is Printed,
  // as it was for the PDF printer.
  EXPECT_EQ(queue.document, "");
  (void)arrived("capture");

  // Destination 4 only stores the report, and the result gives back the file name it was asked to
  // use.
  beginReport({.destination = Value(4), .fileName = Value("REL.TTM")});
  writeReport();
  ReportResult kept = endReport({});
  EXPECT_EQ(kept.outcome, ReportOutcome::Kept);
  EXPECT_EQ(kept.file, "REL.TTM");

  beginReport({.destination = Value(1), .mode = Value(3)});
  writeReport();
  // Queued before endReport, because the report is displayed inside that call and waits for a key.
  term->pushKey(key::Esc);
  EXPECT_EQ(endReport({}).outcome, ReportOutcome::Shown);

  beginReport({.destination = Value(3)});
  writeReport();
  term->pushKeys({key::Esc, key::Esc});  // no printer chosen, and a key more: the input goes on
  ReportResult declined = endReport({});
  EXPECT_EQ(declined.outcome, ReportOutcome::Declined);
  // Declining the printer also removes the captured report, unlike the missing printer in the next
  // test, where it stays.
  EXPECT_FALSE(fs::isFile(declined.file));

  // This time the key has to come before beginReport: with no destination given, that call asks
  // for one. Its cancel is remembered and reported by endReport.
  term->pushKey(key::Esc);
  beginReport({});
  EXPECT_EQ(endReport({}).outcome, ReportOutcome::Cancelled);
}

// A printer that does not exist ends the program: the end call returns that, with the
// message, after every scratch file is gone; the report stays.
TEST_F(DialogPrint, MissingPrinterEndsTheProgramThroughTheEndCall) {
  beginReport({.destination = Value(3)});
  writeReport();
  ReportResult r = endReport({.printer = Value("nao_existe")});
  EXPECT_EQ(r.outcome, ReportOutcome::NotPrinted);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.reason, "Nao existe impressora com o nome \"nao_existe\"");
  // The result names the file in the program's own path form, and mapPath turns it into one the
  // system can open.
  EXPECT_THAT(read(fs::mapPath(r.file)), HasSubstr("Linha quatro"));
  EXPECT_EQ(listing(), "TEMP\n");
  // substr(5) drops the five characters of the folder and its separator, since the list holds bare
  // names. The report is the only file left in TEMP.
  EXPECT_EQ(fs::list("TEMP\\*.*").valueOr({}), std::vector<std::string>{fs::mapPath(r.file).substr(5)});
}

}  // namespace
}  // namespace tavro::dialog
