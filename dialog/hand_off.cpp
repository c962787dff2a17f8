/*
 * Chooses the entry and the ten parameters for a closed report from its destination and mode; the
 * result is only data, and the caller makes the call. A mode whose text begins with "5" selects
 * the spreadsheet entry. A result with an empty entry means there is nothing to call.
 */
#include "dialog/hand_off.h"

#include "runtime/text.h"

namespace tavro::dialog {

std::string findPdfPrinter(const std::vector<std::string>& names) {
  for (const std::string& n : names)
    if (text::upper(n).find("PDF") != std::string::npos) return n;
  return {};
}

HandOff handOff(const HandOffInput& in) {
  const bool spreadsheet = text::beginsWith(in.mode, "5");
  const Value mode(text::numericValue(in.mode));
  auto call = [&](const char* entry, Value outputSwitch, Value m, Value pitch) {
    return HandOff{entry, {in.file, std::move(outputSwitch), std::move(m), std::move(pitch), in.options, Value(),
                           Value(), Value(), in.rows, in.cols}};
  };
  const char* entry = spreadsheet ? "TAVROXL" : "TAVRO";
  const double d = in.destination;
  // The value is compared as a double before the cast, so 2.5 becomes 0 and ends in the default
  // case instead of being cut to 2.
  switch (d == 1 || d == 2 || d == 3 || d == 4 ? static_cast<int>(d) : 0) {
    case 1:
      if (spreadsheet || in.pdfPrinter.empty() || text::beginsWith(in.mode, "3"))
        return call(entry, Value(), Value(), Value());
      return call("TAVRO", Value("/P:" + in.pdfPrinter), mode, in.pitch);
    case 2:
      return call(entry, Value("/p"), Value(1), in.pitch);
    case 3: {
      std::string name = in.printer.isEmpty() ? std::string() : in.printer.isText() ? in.printer.asText() : "";
      return call(entry, Value("/P:" + name), mode, in.pitch);
    }
    case 4:
      if (spreadsheet) return call("TAVROXL", Value("/A"), mode, in.pitch);
      return {};
    default:
      return {};
  }
}

}  // namespace tavro::dialog
