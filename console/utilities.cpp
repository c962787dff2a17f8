/*
 * Implements four routines and registers an adapter for each that picks its arguments out of a
 * vector. BAROL and RODANDO share state with the application through the variables YPOS and NCENA,
 * so those have to exist when they are read. VALNOME, BAROL and RODANDO work on the current
 * console, while OCORRE depends on its arguments alone.
 */
#include "console/utilities.h"

#include <cmath>
#include <string>

#include "console/console.h"
#include "console/scroll_bar.h"
#include "console/window.h"
#include "runtime/error.h"
#include "runtime/routines.h"
#include "runtime/variables.h"

namespace tavro {
namespace {

// Division by zero gives 0, as everywhere in the run-time.
double divide(double a, double b) { return b == 0 ? 0 : a / b; }

// The static nil lets a missing argument be returned by reference too; a reference to a given one
// lasts only as long as args.
const Value& arg(const std::vector<Value>& args, std::size_t i) {
  static const Value nil;
  return i < args.size() ? args[i] : nil;
}

}  // namespace

bool VALNOME(const Value& name) {
  const std::string text = name.isText() ? name.asText() : std::string();
  const std::size_t dot = text.find('.');
  // The extension is everything after the first dot: A.B.C passes with the three bytes B.C, A.TEXT
  // fails with four. A value that is not text was turned into an empty name and passes.
  if (dot == std::string::npos || (dot <= 8 && text.size() - dot - 1 <= 3)) return true;
  console::Console& con = console::current();
  const std::string saved = con.save();
  TRJANELA(Value(13), Value(20), Value(15), Value(60), Value("GR+/R"));
  con.say(14, 25, "NOME DE ARQUIVO INVALIDO!");
  con.tone(100, 1);
  con.inkey(0);
  con.restore(saved);
  return false;
}

Value BAROL(const Value& top, const Value& /*left*/, const Value& bottom, const Value& column,
            const Value& /*currentColumn*/, const Value& position, const Value& total) {
  const double t = top.asNumber(), b = bottom.asNumber(), pos = position.asNumber(), all = total.asNumber();
  if (!(all > b - t)) return vars::read("YPOS");
  const double h = b - t - 2;
  // Divides the position's percentage by the percentage one track row covers. With top 5, bottom
  // 15 and position 3 of 20 that is 15 / 12.5 = 1.2, so the thumb is 7.2 and is drawn in row 7.
  // When h is 0, divide turns both divisions by zero into 0.
  const double y = pos - 1 <= 0 ? 0 : divide(divide(pos * 100, all), divide(100, h));
  const double thumb = t + 1 + y;
  console::drawScrollBar(static_cast<int>(t), static_cast<int>(b), static_cast<int>(column.asNumber()),
                         static_cast<int>(std::trunc(thumb)));
  vars::assign("YPOS", Value(thumb));
  return Value(thumb);
}

int OCORRE(std::string_view search, std::string_view text) {
  // An empty text would be found at position 0 every time, and the loop below would not end.
  if (search.empty()) return 0;
  std::string rest(text);
  int count = 0;
  for (std::size_t at; (at = rest.find(search)) != std::string::npos; ++count) rest.erase(at, search.size());
  return count;
}

void RODANDO() {
  static const char* const kFrames[] = {"/", "-", "\\", "|", "/", "-", "\\", "|"};
  console::Console& con = console::current();
  const bool printerEcho = con.printerEcho(), screenEcho = con.screenEcho();
  const console::Device device = con.device();
  con.setCursorShape(0);
  const int row = con.row(), col = con.col();
  const Value n = vars::read("NCENA");
  const double frame = n.isNumber() ? n.asNumber() : 0;
  // Must come before the cast to an array index. The negated form also turns away NaN, and a
  // fraction such as 8.5 still gives index 7.
  if (!(frame >= 1 && frame < 9)) {
    // Quit is the only choice: the handler ends the program.
    handleError(RuntimeError("BASE", 1132, "Erro de limite: acesso ao array").operation("RODANDO"));
    return;
  }
  const char* shown = kFrames[static_cast<int>(frame) - 1];
  if (printerEcho) {
    // The report being captured and its counters stay as they are.
    con.setPrinterEcho(false);
    con.setScreenEcho(true);
    con.setDevice(console::Device::Screen);
    con.say(con.maxRow(), con.maxCol(), shown, "W+/BG");
    con.setDevice(device);
    con.setScreenEcho(screenEcho);
    con.setPrinterEcho(printerEcho);
  } else {
    con.say(con.maxRow(), con.maxCol(), shown, "GR+/R");
  }
  vars::assign("NCENA", Value(frame + 1 > 8 ? 1.0 : frame + 1));
  con.setCursor(row, col);
  con.setCursorShape(1);
}

void registerUtilities() {
  Routines::add("VALNOME", [](std::vector<Value>& a) { return Value(VALNOME(arg(a, 0))); });
  Routines::add("BAROL", [](std::vector<Value>& a) {
    return BAROL(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3), arg(a, 4), arg(a, 5), arg(a, 6));
  });
  Routines::add("OCORRE", [](std::vector<Value>& a) {
    const Value &s = arg(a, 0), &t = arg(a, 1);
    // Unless both arguments are text, the count is 0.
    return Value(s.isText() && t.isText() ? OCORRE(s.asText(), t.asText()) : 0);
  });
  Routines::add("RODANDO", [](std::vector<Value>&) {
    RODANDO();
    return Value();
  });
}

}  // namespace tavro
