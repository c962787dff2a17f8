// Draws a window with accented letters on the ncurses console and shows each key code it
// reads until Esc.
#include <string>

#include "console/console.h"
#include "console/key_wait.h"
#include "console/window.h"
#include "runtime/program.h"

int main(int argc, char** argv) {
  return tavro::runProgram(argc, argv, [](const std::vector<std::string>&) {
    tavro::console::Console& con = tavro::console::start();
    tavro::TRJANELA(2, 5, 8, 50, "W+/B", "Impress\xC6o", true);
    con.say(4, 8, "A\x87\xC6o: \x82\x85\xA0 \xB0\xB1\xB2\xDB");
    int key = 0;
    int n = 0;
    do {
      key = tavro::HOTINKEY(0);
      con.say(6, 8, "tecla " + std::to_string(++n) + ": " + std::to_string(key) + "      ");
    } while (key != 27);
  });
}
