/*
 * Keeps the open workbooks and the chosen printer, and sends a sheet to a file, a print job or a
 * preview. Printing and the preview's formula texts share one route: the sheet is written as a
 * workbook into a private folder, and the converter turns that into a PDF or a CSV. Printing
 * refuses when the conversion fails, while the preview goes on without computed texts. The
 * client's texts are code page 850 and the printer fields UTF-8, so they are converted where they
 * meet.
 */
#include "platform/automation/application.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/automation/refusal.h"
#include "platform/automation/scratch_folder.h"
#include "platform/automation/xlsx_writer.h"
#include "platform/codepage/cp850.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/fs/retried_io.h"
#include "platform/printing/print_jobs.h"

namespace tavro::automation {
namespace {

constexpr const char* kPortSeparator = " em ";
constexpr const char* kPrintFailed = "Impress\xC6o falhou";
constexpr std::size_t kMaxComputedText = std::size_t{1} << 28;

bool sameText(const std::string& a, const std::string& b) { return cp850::upper(a) == cp850::upper(b); }

// The document name a print job gets: the workbook's file name without its folder.
std::string documentName(const Workbook& book) {
  // The name as given to SaveAs: a DOS-style path.
  std::string name = book.name();
  // The colon counts as well, so "C:REL.XLS" gives "REL.XLS".
  auto slash = name.find_last_of("/\\:");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  // Only the last extension goes, and a leading dot does not start one: "REL.2023.XLS" becomes
  // "REL.2023", ".XLS" stays.
  auto dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
  std::string safe;
  for (char c : name) safe += (c == '/' || c == '\0') ? '_' : c;
  return safe.empty() ? "Pasta" : safe;
}

// A private folder for one conversion: the workbook, an empty profile and an empty
// output folder.
struct Conversion {
  Conversion(const char* prefix, const std::string& document)
      : work(systemScratchFolder(), prefix), profile(work.path() + "/profile"), out(work.path() + "/out"),
        book(work.path() + "/" + document + ".xlsx"),
        made(work.ok() && ::mkdir(profile.c_str(), 0700) == 0 && ::mkdir(out.c_str(), 0700) == 0) {}

  ScratchFolder work;
  const std::string profile, out, book;
  // Members are initialised in the order they are declared, so this stays last: making the two
  // folders needs the scratch folder and the paths above.
  const bool made;
};

bool holdsFormulas(const Sheet& sheet) {
  for (const auto& [row, cells] : sheet.rows())
    for (const SheetCell& c : cells)
      if (c.kind == CellKind::Formula) return true;
  return false;
}

}  // namespace

Services systemServices() {
  Services s;
  s.printers = std::make_shared<printing::SystemPrinters>();
  s.converter = std::make_shared<LibreOfficeConverter>();
  s.submit = printing::submitPdf;
  return s;
}

Application::Application(Services services) : services_(std::move(services)) {}

Workbook& Application::addWorkbook() {
  // Held by pointer, so the reference returned stays valid when the vector grows.
  workbooks_.push_back(std::make_unique<Workbook>("Pasta" + std::to_string(workbooks_.size() + 1)));
  return *workbooks_.back();
}

Workbook* Application::activeWorkbook() { return workbooks_.empty() ? nullptr : workbooks_.back().get(); }

void Application::choosePrinter() {
  if (printerChosen_ || !services_.printers) return;
  // Set before the lookup, so that a system without a default printer is asked only once; printer_
  // then stays empty.
  printerChosen_ = true;
  printer_ = services_.printers->defaultName();
  for (const printing::PrinterEntry& e : services_.printers->details())
    if (e.name == printer_) port_ = e.port;
}

std::string Application::activePrinter() {
  choosePrinter();
  if (printer_.empty()) return "";
  return cp850::fromUtf8(printer_ + kPortSeparator + port_);
}

const std::string& Application::printerName() {
  choosePrinter();
  return printer_;
}

void Application::setActivePrinter(const std::string& text) {
  std::string wanted = cp850::toUtf8(text);
  // The last separator splits, so a printer name may hold one itself: "Laser em casa em LPT1" is
  // the printer "Laser em casa" on "LPT1".
  auto sep = wanted.rfind(kPortSeparator);
  if (sep == std::string::npos || !services_.printers)
    refuse("Impressora n\xC6o aceita: " + text);
  std::string name = wanted.substr(0, sep), port = wanted.substr(sep + std::strlen(kPortSeparator));
  for (const printing::PrinterEntry& e : services_.printers->details()) {
    if (!sameText(cp850::fromUtf8(e.name), cp850::fromUtf8(name))) continue;
    // The right name on another port ends the search and leads to the refusal below, with the
    // earlier choice untouched.
    if (!sameText(cp850::fromUtf8(e.port), cp850::fromUtf8(port))) break;
    printerChosen_ = true;
    // The platform's own spelling is kept rather than the caller's, because printOut hands this
    // name to the submit service.
    printer_ = e.name;
    port_ = e.port;
    return;
  }
  refuse("Impressora n\xC6o aceita: " + text);
}

void Application::saveAs(Workbook& book, const std::string& path) {
  std::string target = fs::mapPath(path);
  saveWorkbook(book, target);
  // Comes after the save, so an exception there leaves the old name. The path is kept as given,
  // and documentName later takes the job title from it.
  book.rename(path);
}

void Application::printOut(const Sheet& sheet, int copies) {
  choosePrinter();
  if (printer_.empty()) refuse("Nenhuma impressora instalada");
  if (!services_.converter || !services_.submit) refuse("Impress\xC6o n\xC6o dispon\xA1vel");
  // The owner is found by the address of the sheet; a sheet that no workbook here holds prints as
  // "Pasta".
  const Workbook* owner = nullptr;
  for (const auto& b : workbooks_)
    for (const auto& s : b->sheets())
      if (s.get() == &sheet) owner = b.get();
  std::string document = owner ? documentName(*owner) : std::string("Pasta");

  Conversion work("tavroxl-p", document);
  if (!work.made) refuse(kPrintFailed, Error::system(errno, "pasta tempor\xA0ria"));
  writeXlsx({&sheet}, work.book, work.book);

  std::string pdf;
  if (Status converted = services_.converter->convert(work.book, work.out, work.profile, pdf); !converted)
    refuse(kPrintFailed, converted.error());
  int fd = ::open(pdf.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) refuse(std::string(kPrintFailed) + ": PDF n\xC6o gerado");
  char head[4] = {};
  // A converter that reports success may still have written something else, so the first four
  // bytes are checked. The descriptor has no owner object and must be closed before refusing.
  if (fs::readFullAt(fd, head, sizeof head, 0).bytes != sizeof head || std::memcmp(head, "%PDF", 4) != 0) {
    ::close(fd);
    refuse(std::string(kPrintFailed) + ": o conversor n\xC6o gerou um PDF");
  }
  printing::DocumentOptions job;
  job.title = document;
  job.copies = copies;
  job.paper = sheet.page().paperSize;
  job.quality = sheet.page().draft ? -1 : 0;
  // The descriptor stays open until the service returns, and is closed before the result is
  // examined so that a refusal does not leave it open.
  Outcome<printing::Delivery> sent = services_.submit(printer_, fd, job);
  ::close(fd);
  if (!sent) refuse(kPrintFailed, sent.error());
}

void Application::preview(const Sheet& sheet) {
  if (!services_.preview) refuse("Visualiza\x87\xC6o n\xC6o dispon\xA1vel");
  services_.preview(sheet, recalculated(sheet));
}

// What the converter computes for the formulas; none when it cannot (the preview then
// shows the formulas as written).
ComputedTexts Application::recalculated(const Sheet& sheet) {
  if (!services_.converter || !holdsFormulas(sheet)) return {};
  Conversion work("tavroxl-v", "Pasta");
  if (!work.made) return {};
  std::string csv;
  // A sheet the writer refuses still gets its preview, just without computed texts.
  try {
    writeXlsx({&sheet}, work.book, work.book);
  } catch (const Refusal&) {
    return {};
  }
  if (!services_.converter->convertToText(work.book, work.out, work.profile, csv)) return {};
  Outcome<std::string> text = fs::readFile(csv, kMaxComputedText);
  return text ? computedTexts(text.value(), sheet) : ComputedTexts{};
}

void Application::quit() { visible = false; }

}  // namespace tavro::automation
