// IMP_TXT through the private CUPS scheduler: a PDF job on a queue, and a text-printer
// report spooled with the escape codes of PRINTER.DBF and sent as one raw job.
#include <gmock/gmock.h>

#include <chrono>
#include <set>
#include <thread>

#include "engine/job/job_services.h"
#include "engine/job/printer_table.h"
#include "platform/dbf/table.h"
#include "platform/printing/testing/pdf_inspect.h"
#include "print_support.h"
#include "../lib/captured_jobs.h"

namespace tavro::engine {
namespace {

namespace stdfs = std::filesystem;

// Sends reports to real queues and checks what reaches them. Each test writes REL.TTM, calls
// IMP_TXT with a printer switch, and checks the return value and the files left in the folder.
// SetUp points the job watcher at the fixture's directory and arrived() takes the next job from
// it, so arrived() belongs after the print.
class CupsPrint : public testing::PrintTest {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("TAVRO_CUPS_DIR");
    // GTEST_SKIP returns from SetUp at once, and the test body does not run.
    if (!dir) GTEST_SKIP() << "needs the cups fixture (TAVRO_CUPS_DIR)";
    PrintTest::SetUp();
    jobs = cups_fixture::CapturedJobs(stdfs::path(dir) / "jobs");
  }
  // The bytes of the job that arrived on the queue since SetUp.
  std::string arrived(const std::string& queue) {
    std::optional<stdfs::path> job = jobs.next(queue);
    if (!job) {
      // This failure is not fatal: the caller gets an empty string, and its own comparison then
      // fails too.
      ADD_FAILURE() << "no job arrived on " << queue;
      return "";
    }
    std::ifstream in(*job, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  cups_fixture::CapturedJobs jobs;
};

TEST_F(CupsPrint, APdfJobArrivesOnTheQueue) {
  write("REL.TTM", "[B]Linha um\x0C\r\r\nLinha dois\r\nTAVRO.CFG[10CPI][1COPIAS]");
  ASSERT_EQ(IMP_TXT(Value("REL.TTM"), Value("/P:capture"), Value(4), Value("/10CPI")), PrintEnd::Printed);
  const std::string pdf = arrived("capture");
  ASSERT_EQ(pdf.substr(0, 4), "%PDF");
  // info() reads a file, so the captured bytes are saved first, under an extension the .TTM check
  // below does not match.
  testing::PrintTest::write("job.pdf", pdf);
  EXPECT_EQ(printing::inspect::info("job.pdf").pages, 2);
  EXPECT_EQ(files(".TTM"), std::vector<std::string>{"REL.TTM"});
}

TEST_F(CupsPrint, ARefusingQueueKeepsTheReport) {
  write("REL.TTM", "x\r\n");
  EXPECT_EQ(IMP_TXT(Value("REL.TTM"), Value("/P:closed"), Value(4), Value("/10CPI")), PrintEnd::Failed);
  EXPECT_EQ(files(".TTM"), std::vector<std::string>{"REL.TTM"});
}

// A printer table with real codes: a draft code holding NUL, codes with blanks around.
void writePrinterTable() {
  std::vector<dbf::Field> fields;
  for (const char* name : {"IMPRESS", "EMPRESA", "EMULA"}) fields.push_back({name, dbf::FieldType::Character, 20});
  for (const char* name : {"DRAFT", "CARTA", "CONDON", "CONDOFF", "C10PP", "C12PP", "DWIDEON", "DWIDEOFF", "L6PP",
                           "L8PP", "L12PP", "BOLDON", "BOLDOFF", "ITALON", "ITALOFF", "SUBSCRON", "SUBSCROFF"})
    fields.push_back({name, dbf::FieldType::Character, 8});
  // The ASSERT macros return on failure, so this function has to return void.
  ASSERT_TRUE(dbf::Table::create("PRINTER.DBF", fields));
  dbf::Table t;
  ASSERT_TRUE(t.open("PRINTER.DBF", dbf::OpenMode::Exclusive));
  ASSERT_TRUE(t.appendBlank());
  // DRAFT is given its length because a plain literal would end at the NUL. The escape byte stands
  // apart from E, F and 0, which a hex escape would take as further digits.
  const std::pair<const char*, std::string> values[] = {
      {"IMPRESS", "EPSON LX-300"}, {"DRAFT", std::string("\x1Bx\0", 3)}, {"C12PP", " \x1BM "},
      {"CONDOFF", "\x12"},         {"DWIDEOFF", "\x14"},                 {"BOLDON", " \x1B" "E"},
      {"BOLDOFF", "\x1B" "F "},    {"L8PP", "\x1B" "0"}};
  for (const auto& [field, bytes] : values) ASSERT_TRUE(t.replace(field, bytes));
  ASSERT_TRUE(t.close());
}

TEST_F(CupsPrint, ATextPrinterReportArrivesAsExactRawBytes) {
  writePrinterTable();
  // The printer chooser's part: the text printer on a USB port, spooled for "capture".
  job.selectDevice = [](const JobServices&, const std::string&, const Value&) {
    return chooseTextPrinter("EPSON LX-300", "USB001", "capture") ? std::string(kTextPrinter) : std::string(kCancelled);
  };
  write("REL.TTM",
        "[12CPI][C]Titulo\r\n"
        "[L][B]Nome[\\B][R]Total\r\n"
        "[L][LS8][*BOX(1,2,3,4)]fim\x0C\r\r\n"
        "pagina 2\r\n");
  ASSERT_EQ(IMP_TXT(Value("REL.TTM"), Value("/P"), Value(3), Value("/10CPI")), PrintEnd::Printed);

  // [12CPI] sends CONDOFF, DWIDEOFF and C12PP in this order, without the blanks stored around
  // C12PP.
  const std::string codes12 = "\x12\x14\x1BM";
  // Line breaks come before the rows, so the last row ends without one. Code bytes count in the
  // padding of a 96-column line: Titulo is due at (96 - 6) / 2 = 45, less the 4 bytes of codes12,
  // so 41 blanks. Nome with its bold codes takes 8 bytes, so 96 - 5 - 8 = 83 blanks precede Total.
  const std::string expected = std::string("\x1Bx\0", 3) + std::string(5, ' ') +  // DRAFT as stored
                               "\r\n" + codes12 + std::string(45 - 4, ' ') + "Titulo" +
                               "\r\n\x1B" "ENome\x1B" "F" + std::string(96 - 5 - 8, ' ') + "Total" +
                               "\r\n\x1B" "0fim\x0C\r" + "\r\n" + "pagina 2";
  EXPECT_EQ(arrived("capture"), expected);
  EXPECT_EQ(files(".TTM").size(), 2u) << "the report and the spool file, which stays";
  EXPECT_TRUE(files(".DBF") == std::vector<std::string>{"PRINTER.DBF"});
}

}  // namespace
}  // namespace tavro::engine
