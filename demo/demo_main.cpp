#include "demo/demo_main.h"

#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "console/widget_menu.h"
#include "console/window.h"
#include "demo/page_writer.h"
#include "demo/printer_list_sheet.h"
#include "demo/report_pages.h"
#include "dialog/relatorio.h"
#include "runtime/dates.h"
#include "runtime/error.h"
#include "runtime/variables.h"

namespace tavro::demo {

namespace {

void startUp(console::Console& con) {
  con.setColour("W+/W");  // the standard pair only: the enhanced one stays black on white
  dates::setFormat("dd/mm/yy");
  dates::setEpoch(1980);
  // The field-entry scoreboard, the break key, the message language and the code page
  // need nothing here: the terminal runs raw, messages are Portuguese, texts code page 850.
  con.setMode(25, 80);
}

void startScreen(console::Console& con) {
  con.clearScreen();
  con.setCursor(0, 0);
  auto centred = [&](int row, std::string_view text) {
    con.say(row, (80 - static_cast<int>(text.size())) / 2, text);
  };
  centred(0, "TESTE DE RELATORIO COM:");
  centred(1, "TAVRO");
  con.say(4, 15, "Sistema de Impressao Tavrense - TAVRO");
  con.say(6, 5, cp("Biblioteca para impressão de relatórios em qualquer impressora."));
  con.say(7, 5, cp("Utiliza fontes do Windows; cores; gráficos; código de barras e"));
  con.say(8, 5, cp("até cria relatórios dentro de planilha do Excel."));
}

}  // namespace

void MAIN(dialog::ReportEntries& entries) {
  auto relatorio = [&entries](std::vector<Value> args) { return RELATORIO(args, entries); };
  console::Console& con = console::current();
  startUp(con);
  startScreen(con);

  TRJANELA(15, 15, 18, 55, {}, cp("Modo de impressão"), true);
  vars::assign("NTST", Value(1.0));
  vars::assign("LPAISAGEM", Value(false));
  int ntst = console::lightBarMenu({{16, 20, " 1. TESTE RETRATO             "},
                                    {17, 20, " 2. TESTE PAISAGEM            "}},
                                   1);
  if (con.lastKey() == key::Esc) endProgram(0);
  vars::assign("NTST", Value(static_cast<double>(ntst)));
  vars::assign("LPAISAGEM", Value(ntst == 2));

  vars::assign("NMODO", Value(4.0));
  vars::assign("NXL", Value(2.0));
  TRJANELA(21, 25, 23, 55, {}, "Testa planilha do Excel?", true);
  int nxl = console::lightBarMenu({{22, 30, " Sim "}, {22, 45, cp(" Não ")}}, 2);
  vars::assign("NXL", Value(static_cast<double>(nxl)));
  vars::assign("NMODO", Value(nxl == 1 ? 5.0 : 4.0));

  // The begin call's result is not looked at: a cancelled capture is still written,
  // and the end call discards it.
  relatorio({Value(1.0), Value(), Value(), Value(), vars::read("NMODO")});
  vars::assign("LL", Value(0.0));
  if (nxl == 1) writePrinterListSheet(con);
  else writePrinterTest(con);
  relatorio({Value(0.0), vars::read("LPAISAGEM")});

  con.inkey(1.0);
}

}  // namespace tavro::demo
