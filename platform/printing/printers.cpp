#include "platform/printing/printers.h"

#include <strings.h>

#include <cstdlib>

#include "platform/codepage/cp850.h"
#include "platform/printing/cups_library.h"
#include "platform/printing/paper.h"
#include "platform/printing/pdf_backend.h"
#include "platform/printing/print_jobs.h"

namespace tavro::printing {
namespace {

struct Queue {
  std::string name;  // code page 850
  std::string port;
  bool accepting = true;
  bool isDefault = false;
  DeviceInfo device;
};

std::string option(const CupsLibrary& cups, cups_dest_t& dest, const char* name) {
  const char* value = cups.getOption(name, dest.num_options, dest.options);
  return value ? value : "";
}

// The queues of the CUPS server; none when no server answers.
std::vector<Queue> cupsQueues() {
  const CupsLibrary* library = cupsLibraryIfServer();
  if (!library) return {};
  const CupsLibrary& cups = *library;
  cups_dest_t* dests = nullptr;
  int count = cups.getDests2(CUPS_HTTP_DEFAULT, &dests);
  std::vector<Queue> queues;
  for (int i = 0; i < count; ++i) {
    cups_dest_t& d = dests[i];
    if (d.instance) continue;  // instances are the same queue with other defaults
    Queue q;
    q.name = cp850::fromUtf8(d.name);
    q.port = portFromDeviceUri(option(cups, d, "device-uri"));
    q.accepting = option(cups, d, "printer-is-accepting-jobs") != "false";
    q.isDefault = d.is_default;
    q.device.printer = q.name;
    if (int paper = paperByMedia(option(cups, d, "media"))) q.device.paper = paper;
    std::string sides = option(cups, d, "sides");
    q.device.duplex = sides == "two-sided-long-edge" ? 2 : sides == "two-sided-short-edge" ? 3 : 1;
    q.device.landscape = option(cups, d, "orientation-requested") == "4";
    if (int copies = std::atoi(option(cups, d, "copies").c_str()); copies > 0) q.device.copies = copies;
    queues.push_back(std::move(q));
  }
  cups.freeDests(count, dests);
  return queues;
}

Margins marginsOf(const cups_size_t& size) {
  // Hundredths of a millimetre to device units.
  auto units = [](int v) { return static_cast<int>((static_cast<long long>(v) * kUnitsPerInch + 1270) / 2540); };
  return {units(size.left), units(size.top), units(size.right), units(size.bottom)};
}

// The unprintable border of the queue's default paper and of each paper its media
// database lists; a queue that lists none (a raw queue) keeps borders of 0.
void readMargins(const std::string& queue, DeviceInfo& device) {
  const CupsLibrary* library = cupsLibrary();
  if (!library) return;
  const CupsLibrary& cups = *library;
  cups_dest_t* dest = cups.getNamedDest(CUPS_HTTP_DEFAULT, cp850::toUtf8(queue).c_str(), nullptr);
  if (!dest) return;
  if (cups_dinfo_t* info = cups.copyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
    cups_size_t size{};
    if (cups.getDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &size))
      device.margins = marginsOf(size);
    for (int code = 1; code <= kLastPaper; ++code) {
      const PaperSize* paper = paperByCode(code);
      if (paper && cups.getDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, paper->media, CUPS_MEDIA_FLAGS_DEFAULT, &size))
        device.paperMargins[code] = marginsOf(size);
    }
    cups.freeDestInfo(info);
  }
  cups.freeDests(1, dest);
}

bool hasQueue(const std::vector<Queue>& queues, const std::string& name) {
  for (const auto& q : queues)
    if (strcasecmp(q.name.c_str(), name.c_str()) == 0) return true;
  return false;
}

}  // namespace

std::string portFromDeviceUri(const std::string& uri) {
  const std::string parallel = "parallel:/dev/lp";
  if (uri.compare(0, parallel.size(), parallel) == 0) {
    std::string digits = uri.substr(parallel.size());
    if (!digits.empty() && digits.size() < 4 && digits.find_first_not_of("0123456789") == std::string::npos)
      return "LPT" + std::to_string(std::stoi(digits) + 1) + ":";
  }
  // user:password@ in a network URI is a secret: never shown.
  std::size_t at = uri.find('@');
  if (at != std::string::npos && uri.find("://") != std::string::npos) {
    std::size_t start = uri.rfind('/', at) + 1;
    return uri.substr(0, start) + portFromDeviceUri(uri.substr(at + 1));
  }
  return uri;
}

std::string pdfFolder() {
  const char* dir = std::getenv("TAVRO_PDF_DIR");
  return dir && *dir ? dir : ".";
}

std::vector<std::string> SystemPrinters::names() {
  auto queues = cupsQueues();
  std::vector<std::string> out;
  for (const auto& q : queues) out.push_back(q.name);
  if (!hasQueue(queues, kPdfPrinter)) out.push_back(kPdfPrinter);
  return out;
}

std::vector<PrinterEntry> SystemPrinters::details() {
  auto queues = cupsQueues();
  std::vector<PrinterEntry> out;
  for (const auto& q : queues)
    if (q.accepting) out.push_back({q.name, q.port});
  if (!hasQueue(queues, kPdfPrinter)) out.push_back({kPdfPrinter, kPdfPort});
  return out;
}

std::string SystemPrinters::defaultName() {
  for (const auto& q : cupsQueues())
    if (q.isDefault) return q.name;
  return kPdfPrinter;
}

DeviceInfo SystemPrinters::device(const std::string& name) {
  auto queues = cupsQueues();
  std::string wanted = name;
  if (wanted.empty()) {
    wanted = kPdfPrinter;
    for (const auto& q : queues)
      if (q.isDefault) wanted = q.name;
  }
  auto withMargins = [](const Queue& q) {
    DeviceInfo device = q.device;
    readMargins(q.name, device);
    return device;
  };
  for (const auto& q : queues)
    if (q.name == wanted) return withMargins(q);
  for (const auto& q : queues)
    if (strcasecmp(q.name.c_str(), wanted.c_str()) == 0) return withMargins(q);
  DeviceInfo device;
  device.printer = wanted;
  if (strcasecmp(wanted.c_str(), kPdfPrinter) == 0) {
    device.printer = kPdfPrinter;
    return device;
  }
  device.available = false;
  device.unavailableReason = "impressora n\xC6o encontrada: " + wanted;
  return device;
}

std::shared_ptr<PrintSurface> openPrintSurface(const std::string& printer) {
  DeviceInfo device = SystemPrinters().device(printer);
  std::string target = device.printer;
  auto backend = std::make_unique<PdfBackend>(
      [target](int fd, const DocumentOptions& job) { return submitPdf(target, fd, job); },
      strcasecmp(target.c_str(), kPdfPrinter) == 0);
  return std::make_shared<PrintSurface>(std::move(backend), std::move(device));
}

}  // namespace tavro::printing
