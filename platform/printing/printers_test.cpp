#include "platform/printing/printers.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include "platform/printing/print_jobs.h"

namespace tavro::printing {
namespace {

TEST(Printers, PortOfADeviceUri) {
  struct Case {
    const char* uri;
    const char* port;
  };
  for (auto c : {Case{"parallel:/dev/lp0", "LPT1:"}, Case{"parallel:/dev/lp2", "LPT3:"},
                 Case{"usb://HP/LaserJet%201020?serial=1", "usb://HP/LaserJet%201020?serial=1"},
                 Case{"ipp://maria:segredo@192.168.0.9/ipp/print", "ipp://192.168.0.9/ipp/print"},
                 Case{"smb://dom/u:p@server/queue", "smb://dom/server/queue"},
                 Case{"socket://10.0.0.5:9100", "socket://10.0.0.5:9100"},
                 Case{"parallel:/dev/lpx", "parallel:/dev/lpx"}, Case{"", ""}})
    EXPECT_EQ(portFromDeviceUri(c.uri), c.port) << c.uri;
}

TEST(Printers, WithoutASchedulerTheBuiltInPrinterIsThereAndDefault) {
  cupsSetServer("/nonexistent/cups.sock");
  SystemPrinters printers;
  EXPECT_EQ(printers.names(), std::vector<std::string>{kPdfPrinter});
  auto details = printers.details();
  ASSERT_EQ(details.size(), 1u);
  EXPECT_EQ(details[0].name, kPdfPrinter);
  EXPECT_EQ(details[0].port, kPdfPort);
  EXPECT_EQ(printers.defaultName(), kPdfPrinter);
  EXPECT_EQ(openPrintSurface("")->printerName(), kPdfPrinter);
  EXPECT_EQ(openPrintSurface("pdf")->printerName(), kPdfPrinter);

  auto missing = openPrintSurface("HP LaserJet");
  Status created = missing->Create();
  ASSERT_FALSE(created);
  EXPECT_NE(created.error().message().find("HP LaserJet"), std::string::npos);

  // A queue that cannot be reached is a failure with a reason, for both kinds of job.
  Status raw = printRaw("HP LaserJet", "/etc/hostname");
  ASSERT_FALSE(raw);
  EXPECT_FALSE(raw.error().message().empty());
  EXPECT_FALSE(printRaw(kPdfPrinter, "/etc/hostname"));
  EXPECT_FALSE(printRaw("HP LaserJet", "/nonexistent/file"));
}

}  // namespace
}  // namespace tavro::printing
