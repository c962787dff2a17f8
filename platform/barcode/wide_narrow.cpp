/*
 * Turns the ratio flags into a wide element's width and stretches a module row to it, counting in
 * half modules.
 */
#include "platform/barcode/wide_narrow.h"

#include "platform/barcode/symbology.h"

namespace tavro::barcode {

int wideHalves(unsigned flags) {
  if (flags & kRatio3) return 6;
  if (flags & kRatio2_5) return 5;
  return 4;
}

Row relayElements(std::string_view modules, int wide, int& widthHalves) {
  Row row;
  int at = 0;
  widthHalves = 0;
  size_t i = 0;
  while (i < modules.size()) {
    const char colour = modules[i];
    size_t end = i;
    while (end < modules.size() && modules[end] == colour) ++end;
    // Any run longer than one module counts as wide: with wide 5, 1011 gives {0, 2} and {4, 5}.
    const int length = end - i == 1 ? 2 : wide;
    if (colour == '1') {
      row.push_back({at, length});
      widthHalves = at + length;  // a trailing space is quiet zone, not symbol
    }
    at += length;
    i = end;
  }
  return row;
}

}  // namespace tavro::barcode
