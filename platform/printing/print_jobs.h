// Handing documents to printers: a PDF with job options, or a file's bytes unchanged.
#pragma once

#include <string>

#include "platform/outcome/outcome.h"
#include "platform/printing/delivery.h"
#include "platform/printing/draw_backend.h"

namespace tavro::printing {

// Sends the PDF read from `fd` to a CUPS queue with copies, sides, media and
// print-quality, or, for the built-in printer, writes it into its folder under a
// name of its own (the document's base name, then -1, -2 ...), never over a file.
Outcome<Delivery> submitPdf(const std::string& printer, int fd, const DocumentOptions& job);

// One raw document whose name is the file's path; the bytes go unchanged.
Status printRaw(const std::string& printer, const std::string& path);
// The same from an open descriptor, read from its start; `path` names it in messages.
Status printRaw(const std::string& printer, int fd, const std::string& path);

// Where the built-in printer wrote its last document ("" before any).
std::string lastPdfPath();

}  // namespace tavro::printing
