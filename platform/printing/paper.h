// Sheet sizes by Windows paper number, in device units (600 per inch).
#pragma once

#include <string>

namespace tavro::printing {

inline constexpr int kUnitsPerInch = 600;
inline constexpr int kPaperA4 = 9;
inline constexpr int kLastPaper = 28;  // the highest paper number we know a sheet for

struct PaperSize {
  int code = 0;
  int width = 0;   // portrait width, device units
  int height = 0;  // portrait height
  const char* media = "";  // the IPP media name
};

// The sheet for a Windows paper number; nullptr when the number names no sheet we know.
const PaperSize* paperByCode(int code);
// The paper number for an IPP or CUPS media name ("iso_a4_210x297mm", "A4", "Letter"),
// 0 when unknown.
int paperByMedia(const std::string& media);

}  // namespace tavro::printing
