// Asking a viewer for copies in a PDF another program wrote (LibreOffice's, for the
// built-in printer): an incremental update, appended after the document's end, whose new
// catalog carries /ViewerPreferences << /NumCopies n >>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace tavro::printing {

// A finished PDF read by parts: `size` bytes in all; `at(offset, length)` gives up to
// `length` bytes from `offset` ("" past the end or when the read fails).
struct PdfSource {
  std::uint64_t size = 0;
  std::function<std::string(std::uint64_t offset, std::size_t length)> at;
};

// The bytes to append, or "" when the document is not one this can extend: no classic
// cross-reference table, a catalog it cannot find or read, or viewer preferences of its
// own (never merged on a guess).
std::string viewerCopiesUpdate(const PdfSource& pdf, int copies);

}  // namespace tavro::printing
