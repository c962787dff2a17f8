// The printers a job can go to: the CUPS destinations and the built-in printer "PDF",
// which writes each document as a PDF file into a folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/printing/print_surface.h"

namespace tavro::printing {

inline constexpr const char* kPdfPrinter = "PDF";
inline constexpr const char* kPdfPort = "FILE:";

struct PrinterEntry {
  std::string name;
  std::string port;  // "LPT1:" for parallel:/dev/lp0; the device URI otherwise
};

class Printers {
 public:
  virtual ~Printers() = default;
  // Every printer, the ones that cannot take a job included.
  virtual std::vector<std::string> names() = 0;
  // Name and port of each printer that can take a job; match by name, not position.
  virtual std::vector<PrinterEntry> details() = 0;
  // "" when there is none.
  virtual std::string defaultName() = 0;
};

// CUPS (through libcups, at the server CUPS_SERVER names) plus the built-in printer,
// which is the default when CUPS has none.
class SystemPrinters : public Printers {
 public:
  std::vector<std::string> names() override;
  std::vector<PrinterEntry> details() override;
  std::string defaultName() override;
  // The printer's current document settings; not available when there is no such
  // printer. An empty name is the default printer.
  DeviceInfo device(const std::string& name);
};

// A CUPS device URI as a port name: parallel:/dev/lpN gives "LPT(N+1):"; any other
// URI is shown without the user name and password it may hold.
std::string portFromDeviceUri(const std::string& uri);

// The folder of the built-in printer: TAVRO_PDF_DIR, else the current folder.
std::string pdfFolder();

// A new surface for the printer (the default printer for ""), whose documents go to
// that printer when the surface is destroyed. Nothing is opened until Create.
std::shared_ptr<PrintSurface> openPrintSurface(const std::string& printer);

}  // namespace tavro::printing
