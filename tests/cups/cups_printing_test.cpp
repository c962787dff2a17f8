// Printing through the private CUPS scheduler of the test fixture "cups".
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>

#include "platform/outcome/testing/succeeded.h"
#include "platform/printing/testing/pdf_inspect.h"
#include "platform/printing/print_jobs.h"
#include "platform/printing/printers.h"

namespace tavro::printing {
namespace {

namespace fs = std::filesystem;

class Cups : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("TAVRO_CUPS_DIR");
    if (!dir) GTEST_SKIP() << "needs the cups fixture (TAVRO_CUPS_DIR)";
    root = dir;
    cupsSetServer((root / "cups.sock").c_str());
    // The jobs folder outlives a single test. Whatever lies there now is marked as seen, or
    // arrived() would hand out an earlier test's job.
    for (const auto& e : fs::directory_iterator(root / "jobs")) before.insert(e.path());
  }

  // The job that arrived since SetUp: its document and its options.
  struct Job {
    fs::path data;
    std::map<std::string, std::string> fields;  // title, copies, options, content-type
    std::string bytes() const {
      std::ifstream in(data, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Compares whole words, so an option with a longer value does not pass for a shorter one. A
    // job without an options line makes at() throw.
    bool hasOption(const std::string& option) const {
      std::istringstream words(fields.at("options"));
      for (std::string w; words >> w;)
        if (w == option) return true;
      return false;
    }
  };
  // Looks every 50 milliseconds for up to a minute. The job found is added to before, so a second
  // call waits for the next one. On a timeout the test is marked as failed and an empty Job comes
  // back, which is why callers check data before they open it.
  Job arrived() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      for (const auto& e : fs::directory_iterator(root / "jobs")) {
        if (e.path().extension() != ".data" || before.count(e.path())) continue;
        before.insert(e.path());
        Job job{e.path(), {}};
        std::ifstream options(fs::path(e.path()).replace_extension(".options"));
        for (std::string line; std::getline(options, line);) {
          // Cuts at the first equals sign only, because values hold more of them:
          // options=sides=two-sided-long-edge gives the key options and the value
          // sides=two-sided-long-edge.
          auto eq = line.find('=');
          if (eq != std::string::npos) job.fields[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return job;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "no job arrived";
    return {};
  }

  fs::path root;
  std::set<fs::path> before;
};

TEST_F(Cups, PrinterListsAndDefault) {
  SystemPrinters printers;
  auto names = printers.names();
  for (const char* name : {"capture", "lpt", "closed", kPdfPrinter})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  std::map<std::string, std::string> ports;
  for (const auto& p : printers.details()) ports[p.name] = p.port;
  // Uses count() because ports["closed"] would insert the missing name. The queue is still in
  // names(), just not in details().
  EXPECT_EQ(ports.count("closed"), 0u);  // it cannot take a job
  EXPECT_EQ(ports["lpt"], "LPT1:");
  EXPECT_EQ(ports["capture"].rfind("capture:", 0), 0u);
  EXPECT_EQ(ports[kPdfPrinter], kPdfPort);
  EXPECT_EQ(printers.defaultName(), "capture");
}

TEST_F(Cups, ADocumentArrivesAsPdfWithItsJobOptions) {
  auto s = openPrintSurface("");  // the default printer
  ASSERT_EQ(s->printerName(), "capture");
  // The settings come before Create and reach the job in CUPS terms: form 9 as the A4 media,
  // quality -4 as print-quality=5, duplex 2 as two-sided-long-edge.
  s->Copies(3);
  s->FormType(9);
  s->SetPrintQuality(-4);
  s->SetDuplexType(2);
  ASSERT_TRUE(s->Create());
  ASSERT_TRUE(s->StartDoc("REL.TTM"));
  s->SetPRC(4, 10);
  s->TextOut("Relat\xA2rio");
  s->EndPage(false);
  s->SetPRC(1, 0);
  s->TextOut("fim");
  ASSERT_TRUE(succeeded(s->Destroy()));

  Job job = arrived();
  ASSERT_FALSE(job.data.empty());
  EXPECT_EQ(job.fields["content-type"], "application/pdf");
  EXPECT_EQ(job.fields["copies"], "3");
  EXPECT_EQ(job.fields["title"], "REL.TTM");
  for (const char* option : {"sides=two-sided-long-edge", "media=iso_a4_210x297mm", "print-quality=5"})
    EXPECT_TRUE(job.hasOption(option)) << option << " in " << job.fields["options"];
  auto info = inspect::info(job.data);
  EXPECT_EQ(info.pages, 2);
  EXPECT_NEAR(info.width, 595.3, 0.5);
  auto words = inspect::words(job.data);
  // Two pages were printed but only the first is read here, so "fim" is not in the list.
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0].text, "Relat\xC3\xB3rio");
  // Positions are in 600 dots per inch. Column 10 at 60 dots a column starts at 600, and row 4 at
  // 100 dots a row ends at 400.
  EXPECT_NEAR(words[0].xMin, 600, 3);
  EXPECT_NEAR(words[0].yMax, 400, 3);
}

TEST_F(Cups, APrintersPaperBordersAreItsOffsets) {
  SystemPrinters printers;
  // margins.ppd, in device units: A4 150 left, 300 top, 100 right, 200 bottom.
  DeviceInfo device = printers.device("margins");
  auto sides = [](const Margins& m) { return std::tuple(m.left, m.top, m.right, m.bottom); };
  ASSERT_EQ(device.paperMargins.count(kPaperA4), 1u);
  EXPECT_EQ(sides(device.paperMargins[kPaperA4]), std::tuple(150, 300, 100, 200));
  ASSERT_EQ(device.paperMargins.count(1), 1u);
  EXPECT_EQ(sides(device.paperMargins[1]), std::tuple(150, 300, 150, 200)) << "Letter";
  EXPECT_EQ(sides(printers.device("capture").margins), std::tuple(0, 0, 0, 0)) << "a raw queue has none";

  auto s = openPrintSurface("margins");
  s->FormType(kPaperA4);
  ASSERT_TRUE(s->Create());
  EXPECT_EQ(s->LeftMargin(), 150);
  EXPECT_EQ(s->TopMargin(), 300);
  // 250 is the left and right border together, 150 + 100, and 500 is top and bottom, 300 + 200.
  // The results are 4562 here and 6217 for the bottom margin.
  EXPECT_EQ(s->RightMargin(), 4961 - 250 - 150 + 1);
  EXPECT_EQ(s->BottomMargin(), 7016 - 500 - 300 + 1);
  ASSERT_TRUE(s->StartDoc("REL.TTM"));
  s->SetPRC(1, 0);
  s->TextOut("Canto");
  ASSERT_TRUE(succeeded(s->Destroy()));
  // Column 0 of row 1 stands clear of the border: the printable area's corner plus the
  // offsets, from the sheet's corner.
  Job job = arrived();
  ASSERT_FALSE(job.data.empty());
  auto words = inspect::words(job.data);
  ASSERT_EQ(words.size(), 1u);
  EXPECT_NEAR(words[0].xMin, 150 + 150, 3);
  EXPECT_NEAR(words[0].yMax, 300 + 300 + 100, 3);
}

TEST_F(Cups, ARawJobArrivesByteForByte) {
  inspect::ScratchDir dir;
  std::string bytes("\x1B@\x0F" "Impress\xC6o\r\n\x0C\r", 16);
  // Both lengths are given because the bytes hold a zero: without the 8 this string would end
  // before its first byte.
  bytes += std::string("\0\xFF\x1B(s10H", 8);
  // The unnamed stream closes at the end of this statement, so the bytes are on disk before
  // printRaw reads the file.
  std::ofstream(dir / "USB123.TTM", std::ios::binary) << bytes;
  ASSERT_TRUE(succeeded(printRaw("lpt", dir / "USB123.TTM")));
  Job job = arrived();
  EXPECT_EQ(job.bytes(), bytes);
  EXPECT_EQ(job.fields["content-type"], "application/vnd.cups-raw");
  EXPECT_EQ(job.fields["title"], dir / "USB123.TTM");
}

TEST_F(Cups, AQueueThatRefusesIsAFailure) {
  auto s = openPrintSurface("closed");
  ASSERT_TRUE(s->Create());
  ASSERT_TRUE(s->StartDoc("x"));
  s->NewLine();
  s->TextOut("x");
  // Create and StartDoc succeed even for this queue. The refusal shows only here, when the
  // finished document is handed over, and its message names the queue.
  Outcome<Delivery> done = s->Destroy();
  ASSERT_FALSE(done);
  EXPECT_NE(done.error().message().find("closed"), std::string::npos) << done.error().message();
}

}  // namespace
}  // namespace tavro::printing
