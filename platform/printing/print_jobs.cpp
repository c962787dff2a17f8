/*
 * Delivers a document read from a descriptor either to a file in the PDF folder or to a CUPS
 * queue, chosen by the printer's name. The file route copies the bytes under an unused name, may
 * append an update asking for copies, and records the path for lastPdfPath. The queue route takes
 * one job through create, start, write and finish in sendToQueue, which PDF and raw submissions
 * share. Message texts are in code page 850, so names and titles are converted to UTF-8 on their
 * way to CUPS.
 */
#include "platform/printing/print_jobs.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/codepage/cp850.h"
#include "platform/printing/cups_library.h"
#include "platform/fs/file_stamp.h"
#include "platform/fs/retried_io.h"
#include "platform/printing/paper.h"
#include "platform/printing/pdf_update.h"
#include "platform/printing/printers.h"

namespace tavro::printing {
namespace {

constexpr std::size_t kChunk = 1 << 16;

std::string& lastPdf() {
  static std::string path;
  return path;
}

bool isPdfPrinter(const std::string& printer) { return strcasecmp(printer.c_str(), kPdfPrinter) == 0; }

// CUPS keeps its own reason for the last request, not an errno.
Error cupsError(const CupsLibrary& cups, const std::string& what) {
  return Error::refused(what + ": " + cp850::fromUtf8(cups.lastErrorString()));
}

Error noLibrary(const std::string& printer) {
  return Error::refused("a impressora " + printer + " recusou o trabalho: biblioteca do CUPS indispon\xA1vel");
}

// The document's base name, without folder or extension, fit for a file name: the
// report name's own bytes.
std::string documentBase(const std::string& title) {
  // With no separator find_last_of gives npos, and adding 1 wraps to 0, so the whole title is
  // kept. For example, "rel/vendas.prn" ends up as "vendas".
  std::string base = title.substr(title.find_last_of("/\\") + 1);
  std::size_t dot = base.rfind('.');
  // A leading dot is part of the name: ".conf" stays whole.
  if (dot != std::string::npos && dot > 0) base.erase(dot);
  for (char& c : base)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
  if (base.empty() || base == "." || base == "..") base = "documento";
  // Leaves room for a suffix such as -99999.pdf within the usual limit of 255 bytes for a file
  // name.
  if (base.size() > 200) base.resize(200);
  return base;
}

// A document another program wrote asks a viewer for its copies through an update
// appended to it; the copies it asks for (1 when it could not be extended).
int askForCopies(int out, std::uint64_t size, int copies) {
  PdfSource source{size, [out, size](std::uint64_t offset, std::size_t length) {
                     // Requests are cut to the document's own size, and a short read shortens the
                     // result, so the reader gets no zero padding.
                     std::string bytes(offset < size ? std::min<std::uint64_t>(length, size - offset) : 0, '\0');
                     bytes.resize(fs::readFullAt(out, bytes.data(), bytes.size(), offset).bytes);
                     return bytes;
                   }};
  const std::string update = viewerCopiesUpdate(source, copies);
  if (update.empty()) return 1;
  if (fs::writeAllAt(out, update.data(), update.size(), size).error) {
    (void)::ftruncate(out, static_cast<off_t>(size));  // the document as it came
    return 1;
  }
  return copies;
}

Outcome<Delivery> savePdf(int fd, const DocumentOptions& job) {
  std::string folder = pdfFolder();
  std::string base = documentBase(job.title);
  for (int n = 0; n < 100000; ++n) {
    std::string path = folder + "/" + base + (n ? "-" + std::to_string(n) : "") + ".pdf";
    // O_EXCL makes the check for a free name and the creation one step, so two programs cannot
    // take the same name. The descriptor is also readable because askForCopies reads the document
    // back.
    int out = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0 && errno == EEXIST) continue;
    if (out < 0) return Error::system(errno, "", path);
    std::string buffer(kChunk, '\0');
    bool ok = true;
    int err = 0;
    std::uint64_t size = 0;
    for (;;) {
      ssize_t got = fs::readSome(fd, buffer.data(), buffer.size());
      if (got < 0) ok = false, err = errno;
      if (got <= 0) break;
      if (int failed = fs::writeAll(out, buffer.data(), static_cast<std::size_t>(got)).error) {
        ok = false, err = failed;
        break;
      }
      size += static_cast<std::uint64_t>(got);
    }
    const int copies = ok && job.copies > 1 ? askForCopies(out, size, job.copies) : 1;
    // Taken after any update has been appended, and from the descriptor rather than the path, so
    // it belongs to the file written here.
    const std::optional<fs::FileStamp> stamp = fs::stampOf(out);
    // close can report a write that failed late; an earlier error keeps its own code.
    if (::close(out) != 0 && ok) ok = false, err = errno;
    if (!ok) {
      ::unlink(path.c_str());  // no half document left to look like a print
      return Error::system(err, "", path);
    }
    // Set only on success, so a failed job leaves the previous path in place.
    lastPdf() = path;
    return Delivery{path, stamp, copies};
  }
  return Error::refused("sem nome livre para o documento em " + cp850::shownFileName(folder));
}

const char* sides(int duplex) {
  return duplex == 2 ? "two-sided-long-edge" : duplex == 3 ? "two-sided-short-edge" : "one-sided";
}

// nullptr means the code has no counterpart here; submitPdf then omits print-quality and the
// queue's default holds.
const char* quality(int code) {
  switch (code) {
    case -1: return "3";
    case -2:
    case -3: return "4";
    case -4: return "5";
    default: return nullptr;
  }
}

// One document to a CUPS queue, its bytes read from fd.
Status sendToQueue(const CupsLibrary& cups, const std::string& printer, int fd, const std::string& docName, const char* format,
                   const std::string& title, int numOptions, cups_option_t* options) {
  std::string queue = cp850::toUtf8(printer);
  int job = cups.createJob(CUPS_HTTP_DEFAULT, queue.c_str(), cp850::fileNameUtf8(title).c_str(), numOptions, options);
  // Zero means no job was created, so there is nothing to cancel at this point.
  if (job == 0) return cupsError(cups, "a impressora " + printer + " recusou o trabalho");
  if (cups.startDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, cp850::fileNameUtf8(docName).c_str(), format, 1) !=
      HTTP_STATUS_CONTINUE) {
    cups.cancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
    return cupsError(cups, "falha ao enviar para " + printer);
  }
  std::string buffer(kChunk, '\0');
  for (;;) {
    ssize_t got = fs::readSome(fd, buffer.data(), buffer.size());
    if (got < 0) {
      // errno is saved first, since the CUPS calls that follow may change it.
      Error why = Error::system(errno, "falha ao ler o documento");
      cups.finishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
      cups.cancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
      return why;
    }
    if (got == 0) break;
    if (cups.writeRequestData(CUPS_HTTP_DEFAULT, buffer.data(), static_cast<std::size_t>(got)) !=
        HTTP_STATUS_CONTINUE) {
      // The reason is fetched before finishing and cancelling, whose own requests would replace
      // it.
      Error why = cupsError(cups, "falha ao enviar para " + printer);
      cups.finishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
      cups.cancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
      return why;
    }
  }
  // IPP success codes run up to this constant; anything greater counts as a refusal.
  if (cups.finishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE)
    return cupsError(cups, "a impressora " + printer + " recusou o documento");
  return {};
}

}  // namespace

std::string lastPdfPath() { return lastPdf(); }

Outcome<Delivery> submitPdf(const std::string& printer, int fd, const DocumentOptions& job) {
  if (isPdfPrinter(printer)) return savePdf(fd, job);
  const CupsLibrary* library = cupsLibrary();
  if (!library) return noLibrary(printer);
  const CupsLibrary& cups = *library;
  cups_option_t* options = nullptr;
  int n = 0;
  // addOption returns the new count and may move the array, so both n and options pass through
  // each call. freeOptions must wait until sendToQueue has returned.
  n = cups.addOption("copies", std::to_string(job.copies < 1 ? 1 : job.copies).c_str(), n, &options);
  n = cups.addOption("sides", sides(job.duplex), n, &options);
  if (const PaperSize* paper = paperByCode(job.paper)) n = cups.addOption("media", paper->media, n, &options);
  if (const char* q = quality(job.quality)) n = cups.addOption("print-quality", q, n, &options);
  Status sent = sendToQueue(cups, printer, fd, job.title, CUPS_FORMAT_PDF, job.title, n, options);
  cups.freeOptions(n, options);
  if (!sent) return sent.error();
  return Delivery{};
}

Status printRaw(const std::string& printer, const std::string& path) {
  if (isPdfPrinter(printer)) return Error::refused("a impressora PDF n\xC6o aceita impress\xC6o direta");
  // O_NONBLOCK keeps the open from hanging on a FIFO without a writer; the overload below then
  // refuses whatever is not a regular file.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Error::system(errno, "", path);
  Status sent = printRaw(printer, fd, path);
  ::close(fd);
  return sent;
}

Status printRaw(const std::string& printer, int fd, const std::string& path) {
  if (isPdfPrinter(printer)) return Error::refused("a impressora PDF n\xC6o aceita impress\xC6o direta");
  struct stat st{};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return Error::refused("n\xC6o \x82 um arquivo comum", path);
  // The caller may already have read from the descriptor, and sendToQueue reads from the current
  // position.
  if (::lseek(fd, 0, SEEK_SET) < 0) return Error::system(errno, "", path);
  const CupsLibrary* library = cupsLibrary();
  if (!library) return noLibrary(printer);
  return sendToQueue(*library, printer, fd, path, CUPS_FORMAT_RAW, path, 0, nullptr);
}

}  // namespace tavro::printing
