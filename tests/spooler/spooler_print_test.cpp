// The spooler over real printing: each script entry's printer, pitch and options reach
// the built-in PDF printer and the CUPS queues; a refusing queue keeps the report.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "console/console.h"
#include "console/keys.h"
#include "engine/job/job_services.h"
#include "frontend/library.h"
#include "frontend/print_entry.h"
#include "platform/fs/file.h"
#include "platform/fs/testing/fixture.h"
#include "platform/fs/testing/read_fault.h"
#include "platform/printing/testing/pdf_inspect.h"
#include "platform/sound/wave_player.h"
#include "runtime/error.h"
#include "runtime/tables.h"
#include "runtime/variables.h"
#include "../lib/captured_jobs.h"

namespace tavro {
namespace {

namespace stdfs = std::filesystem;
namespace inspect = printing::inspect;

struct Silence : sound::Sound {
  bool play(const std::optional<std::string>&, bool) override { return false; }
};

class SpoolerPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("TAVRO_CUPS_DIR");
    if (!dir) GTEST_SKIP() << "needs the cups fixture (TAVRO_CUPS_DIR)";
    cupsSetServer((std::string(dir) + "/cups.sock").c_str());
    jobs = cups_fixture::CapturedJobs(stdfs::path(dir) / "jobs");
    term = &console::installHeadless();
    vars::clearAll();
    setErrorPresenter(nullptr);
    stdfs::create_directory("pdf");
    ::setenv("TAVRO_PDF_DIR", (folder.path() + "/pdf").c_str(), 1);
    sound::install(std::make_unique<Silence>());
    frontend::registerLibrary();
  }
  void TearDown() override {
    (void)workAreas().closeAll();
    vars::clearAll();
    sound::install(nullptr);
    ::unsetenv("TAVRO_PDF_DIR");
  }
  static void write(const std::string& name, const std::string& bytes) { std::ofstream(name, std::ios::binary) << bytes; }
  frontend::EntryServices entry = frontend::libraryEntryServices();
  int run(const std::string& first) {
    try {
      TAVRO({Value(first)}, entry);
    } catch (const ProgramExit& e) {
      return e.code;
    }
    return -1;
  }
  // The files of the job that reached the queue since SetUp (".data", ".options").
  std::optional<stdfs::path> arrived(const std::string& queue) { return jobs.next(queue); }
  std::vector<std::string> pdfs() {
    std::vector<std::string> out;
    for (const auto& e : stdfs::directory_iterator("pdf")) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
  }
  // Columns between the report's "A" and "B", ten columns apart, in characters per inch.
  static double pitchOf(const std::string& pdf) {
    double a = -1, b = -1;
    for (const inspect::Word& w : inspect::words(pdf)) {
      if (w.text == "A") a = w.xMin;
      if (w.text == "B") b = w.xMin;
    }
    return a < 0 || b < 0 ? 0 : 10 * 600 / (b - a);
  }

  // Row 22 as a poll `after` seconds past the key before sees it; filled by the run.
  void row22At(double after) {
    console::current().setKey(3000, [this](const std::string&, int) {
      const std::string cells = console::current().screen().save(22, 0, 22, 79);
      row22.clear();
      for (std::size_t i = 0; i < cells.size(); i += 2) row22 += cells[i];
    });
    term->pushKey(3000, after);
  }

  fs::testing::TempFolder folder;
  std::string row22;
  terminal::HeadlessTerminal* term = nullptr;
  cups_fixture::CapturedJobs jobs;
};

const char* const kReport = "A         B\r\n";

TEST_F(SpoolerPrint, EachEntryPrintsWithItsOwnPrinterPitchAndOptions) {
  write("lista.scr",
        "[ARQUIVOS:REL*.TXT] [IMPRESSORA:capture] [CPI:12] [PAISAGEM]\r\n"
        "[ARQUIVOS:*.TXT] [IMPRESSORA:PDF] [CPI:17]\r\n");
  write("REL.TXT", kReport);
  write("REL1.TXT", kReport);
  write("OUTRO.TTM", kReport);
  term->pushKey(key::Enter);
  term->pushKey(key::Esc, 8.0);
  EXPECT_EQ(run("@lista.scr"), 0);

  std::optional<stdfs::path> job = arrived("capture");
  ASSERT_TRUE(job);
  const std::string jobPdf = job->string();
  inspect::Info landscape = inspect::info(jobPdf);
  EXPECT_GT(landscape.width, landscape.height);
  EXPECT_NEAR(pitchOf(jobPdf), 12, 0.1);

  ASSERT_EQ(pdfs().size(), 1u);  // REL1.TXT, by the second entry
  inspect::Info portrait = inspect::info(pdfs()[0]);
  EXPECT_LT(portrait.width, portrait.height);
  EXPECT_NEAR(pitchOf(pdfs()[0]), 17, 0.2);  // whole device units a character

  EXPECT_FALSE(stdfs::exists("REL.TXT"));
  EXPECT_FALSE(stdfs::exists("REL1.TXT"));
  EXPECT_TRUE(stdfs::exists("OUTRO.TTM"));
}

TEST_F(SpoolerPrint, MaskModeAsksForAPrinterForEachFile) {
  write("A.TXT", kReport);
  write("B.TXT", kReport);
  term->pushKey(key::Enter);
  // The printer list of each file: the built-in printer by its first letter. The
  // delays carry the keys past the interpreter's own waits (0.5 s before the list,
  // 0.7 s after the job) and the spooler's 0.1 s after each file.
  for (double delay : {1.8, 1.6}) {
    term->pushKey('P', delay);
    term->pushKey(key::Enter);
  }
  term->pushKey(key::Esc, 5.0);
  EXPECT_EQ(run("*.TXT"), 0);
  EXPECT_EQ(pdfs().size(), 2u);
  EXPECT_FALSE(stdfs::exists("A.TXT"));
  EXPECT_FALSE(stdfs::exists("B.TXT"));
}

TEST_F(SpoolerPrint, TwentyReportsDroppedAtOnceAllArrive) {
  write("lista.scr", "[ARQUIVOS:*.TXT][IMPRESSORA:PDF]\r\n");
  for (int i = 0; i < 20; ++i) write("R" + std::to_string(10 + i) + ".TXT", "Relatorio numero " + std::to_string(10 + i) + "\r\n");
  term->pushKey(key::Enter);
  term->pushKey(key::Esc, 60.0);  // 1.3 s of the interpreter's and the spooler's waits a report
  EXPECT_EQ(run("@lista.scr"), 0);
  const std::vector<std::string> made = pdfs();
  ASSERT_EQ(made.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    const std::string pdf = made[static_cast<std::size_t>(i)];
    EXPECT_EQ(stdfs::path(pdf).filename(), "R" + std::to_string(10 + i) + ".pdf");
    EXPECT_NE(inspect::run({"pdftotext", pdf, "-"}).find("Relatorio numero " + std::to_string(10 + i)), std::string::npos);
    EXPECT_FALSE(stdfs::exists("R" + std::to_string(10 + i) + ".TXT"));
  }
}

TEST_F(SpoolerPrint, ARefusingQueueKeepsTheReportAndSaysWhyWithoutAKey) {
  write("lista.scr", "[ARQUIVOS:*.TXT][IMPRESSORA:closed]\r\n");
  write("REL.TXT", kReport);
  term->pushKey(key::Enter);
  row22At(3.0);  // past the waits after the job: read by a poll
  term->pushKey(key::Esc, 2.0);
  EXPECT_EQ(run("@lista.scr"), 0);
  EXPECT_TRUE(stdfs::exists("REL.TXT"));
  // The queue's own reason, and the file that stayed.
  EXPECT_NE(row22.find("Mantido (a impressora closed recusou o trabalho"), std::string::npos) << row22;
  EXPECT_NE(row22.find("): REL.TXT"), std::string::npos) << row22;
  // Kept, and not sent again: no box took a key, the Esc came at a poll.
  EXPECT_EQ(term->pendingKeys(), 0u);
  EXPECT_EQ(console::current().lastKey(), key::Esc);
}

TEST_F(SpoolerPrint, AMissingPrinterKeepsItsReportAndTheNextEntryStillPrints) {
  write("lista.scr",
        "[ARQUIVOS:A*.TXT][IMPRESSORA:NENHUMA]\r\n"
        "[ARQUIVOS:*.TXT][IMPRESSORA:PDF]\r\n");
  write("A.TXT", kReport);
  write("B.TXT", kReport);
  term->pushKey(key::Enter);
  row22At(4.0);
  term->pushKey(key::Esc, 2.0);
  EXPECT_EQ(run("@lista.scr"), 0);
  EXPECT_TRUE(stdfs::exists("A.TXT"));
  EXPECT_FALSE(stdfs::exists("B.TXT"));
  ASSERT_EQ(pdfs().size(), 1u);
  EXPECT_EQ(stdfs::path(pdfs()[0]).filename(), "B.pdf");
  EXPECT_NE(row22.find("Mantido (Nao existe impressora com o nome \"NENHUMA\"): A.TXT"), std::string::npos) << row22;
  EXPECT_EQ(term->pendingKeys(), 0u);
}

TEST_F(SpoolerPrint, AReportThatCannotBeReadOrIsGoneNeedsNoKey) {
  write("lista.scr", "[ARQUIVOS:*.TXT][IMPRESSORA:PDF]\r\n");
  write("A.TXT", kReport);
  write("B.TXT", kReport);
  write("C.TXT", kReport);
  fs::injectReadFault("B.TXT", 0, EIO);
  // C.TXT goes while A.TXT prints, after the scan has found it ready.
  entry.job.written = [&, written = entry.job.written](const printing::Delivery& delivery) {
    std::remove("C.TXT");
    if (written) written(delivery);
  };
  term->pushKey(key::Enter);
  row22At(4.0);
  term->pushKey(key::Esc, 0.5);
  EXPECT_EQ(run("@lista.scr"), 0);
  fs::injectReadFault("", 0, 0);
  ASSERT_EQ(pdfs().size(), 1u);
  EXPECT_TRUE(stdfs::exists("B.TXT"));
  EXPECT_NE(row22.find("Mantido (N\xC6o foi poss\xA1vel ler o relat\xA2rio B.TXT"), std::string::npos) << row22;
  EXPECT_NE(row22.find("): B.TXT"), std::string::npos) << row22;
  EXPECT_EQ(term->pendingKeys(), 0u);
}

TEST_F(SpoolerPrint, ALinkOutOfTheFolderIsNeverPrinted) {
  const std::string outside = folder.path() + "-fora";
  stdfs::create_directory(outside);
  write(outside + "/senha", "segredo\r\n");
  write("lista.scr", "[ARQUIVOS:*.TXT][IMPRESSORA:PDF]\r\n");
  stdfs::create_symlink(outside + "/senha", "PASSWD.TXT");
  write("REL.TXT", kReport);
  term->pushKey(key::Enter);
  term->pushKey(key::Esc, 4.0);
  EXPECT_EQ(run("@lista.scr"), 0);
  ASSERT_EQ(pdfs().size(), 1u);
  EXPECT_EQ(stdfs::path(pdfs()[0]).filename(), "REL.pdf");
  EXPECT_TRUE(stdfs::is_symlink("PASSWD.TXT"));
  std::ifstream kept(outside + "/senha");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "segredo\r\n");
  stdfs::remove_all(outside);
}

}  // namespace
}  // namespace tavro
