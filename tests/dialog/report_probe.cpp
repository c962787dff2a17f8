// A small application around one report: the destination dialog, a few positioned
// writes, the end call; then the destination and the report name on the screen until
// a key is pressed.
#include <string>

#include "console/console.h"
#include "console/key_wait.h"
#include "dialog/relatorio.h"
#include "frontend/library.h"
#include "runtime/program.h"
#include "runtime/text.h"
#include "runtime/variables.h"

int main(int argc, char** argv) {
  using namespace tavro;
  return runProgram(argc, argv, [](const std::vector<std::string>&) {
    console::Console& con = console::start();
    frontend::registerLibrary();
    dialog::registerDialog();
    RoutineFrame frame("MAIN");
    con.setColour("W+/B,N/W");
    con.clearScreen();
    con.say(1, 2, "Aplica\x87\xC6o de teste");
    const int where = dialog::beginReport({});
    dialog::writeAt(0, 0, "[B]Total[\\B] 10");
    dialog::writeAt(1, 0, "[*BMP(logo.bmp)]");
    dialog::writeAt(2, 0, "A\x87\xC6o conclu\xA1" "da");
    const Value result = dialog::endReport({}).destination;
    const Value name = vars::lookup("NOMEXXX").value_or(Value());
    con.say(20, 2, "DESTINO " + std::to_string(where) + " FIM " +
                       (result.isNil() ? std::string("NIL") : text::numberText(result.asNumber())) + " ARQUIVO " +
                       (name.isText() ? name.asText() : std::string()));
    HOTINKEY(0);
  });
}
