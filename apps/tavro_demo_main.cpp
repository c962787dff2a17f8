// The demonstration program: for now a framed window that waits for a key.
#include "console/console.h"
#include "console/key_wait.h"
#include "console/window.h"
#include "runtime/program.h"
#include "runtime/variables.h"

int main(int argc, char** argv) {
  return tavro::runProgram(argc, argv, [](const std::vector<std::string>&) {
    tavro::RoutineFrame frame("MAIN");
    tavro::console::Console& con = tavro::console::start();
    con.setColour("W+/B");
    con.clearScreen();
    tavro::TRJANELA(8, 15, 14, 64, "W+/BG", "TAVRO - Demonstra\x87\xC6o", true);
    con.say(11, 22, "Pressione qualquer tecla para sair");
    con.setCursorShape(0);
    tavro::HOTINKEY(0);
    con.setColour("W/N");
    con.clearScreen();
  });
}
