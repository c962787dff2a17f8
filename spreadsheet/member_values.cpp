/*
 * Turns the loose values a script hands over into checked C++ values, or throws a refusal. The
 * converters build on each other: colourIndex relies on whole, and whole on number. Callers
 * convert before they change anything, so a refused value leaves the model as it was.
 */
#include "spreadsheet/member_values.h"

#include <cmath>
#include <cstdio>

#include "platform/automation/address.h"
#include "platform/automation/palette.h"
#include "platform/automation/style.h"

namespace tavro::spreadsheet::excel {

using automation::refuse;
namespace xl = automation::xl;

// Changes ASCII letters only; accented bytes pass through unchanged, whatever the locale.
std::string upperName(const std::string& name) {
  std::string out = name;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

void unknown(const std::string&) { throw automation::Refusal(automation::kUnknownName, "Membro desconhecido"); }

const Value& arg(const Args& args, std::size_t i) {
  // Static because the function returns a reference, which must outlive the call.
  static const Value nil;
  return i < args.size() ? args[i] : nil;
}

void mismatch(const char* wanted) {
  throw automation::Refusal(automation::kTypeMismatch, std::string("Tipo de valor errado, esperado ") + wanted);
}

double number(const Value& v) {
  if (v.isNumber()) return v.asNumber();
  // True counts as -1, not 1, as in Visual Basic.
  if (v.isLogical()) return v.asBool() ? -1 : 0;
  mismatch("n\xA3mero");
}

int whole(const Value& v) {
  double n = number(v);
  // The bound keeps the rounded result inside a 32-bit int, and the finite test stops NaN, which
  // would pass the comparison. Halves round away from zero: 2.5 gives 3.
  if (!std::isfinite(n) || std::fabs(n) > 2e9) refuse("N\xA3mero fora dos limites");
  return static_cast<int>(std::lround(n));
}

bool logical(const Value& v) {
  if (v.isLogical()) return v.asBool();
  if (v.isNumber()) return v.asNumber() != 0;
  mismatch("l\xA2gico");
}

std::string text(const Value& v) {
  if (v.isText()) return v.asText();
  if (v.isNumber()) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v.asNumber());
    return buf;
  }
  mismatch("texto");
}

int colourIndex(const Value& v, int none) {
  int i = whole(v);
  if (i == xl::kAutomatic || i == xl::kNone) return none;
  // Runs after the two special constants are handled, so 0 and 57 are refused while 1 and 56 pass.
  if (i < 1 || i > automation::kPaletteSize) refuse("ColorIndex fora de 1 a 56: " + std::to_string(i));
  return i;
}

void checkRow(int row) {
  if (row < 1 || row > automation::kMaxRow) refuse("Linha fora de 1 a 1048576: " + std::to_string(row));
}
void checkColumn(int col) {
  if (col < 1 || col > automation::kMaxColumn) refuse("Coluna fora de 1 a 16384: " + std::to_string(col));
}

}  // namespace tavro::spreadsheet::excel
