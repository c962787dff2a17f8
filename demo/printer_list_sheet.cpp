/*
 * Writes a fixed block of cell tags, then three more lines for each record of the printer table,
 * all by positioned writes at column 0. Report lines and sheet rows are counted apart, since one
 * sheet row takes three report lines. The table must be selected before its pointer is fetched by
 * alias.
 */
#include "demo/printer_list_sheet.h"

#include "console/console.h"
#include "engine/job/printer_table.h"
#include "runtime/table_io.h"
#include "runtime/tables.h"
#include "runtime/text.h"

namespace tavro::demo {

void writePrinterListSheet(console::Console& con) {
  static const char* const kHead[] = {
      "[FONT:VERDANA]",
      "[LINHAS:3][PAG][BORDAS:A3C]",
      "[CEL(1,1):TEXTO:RELATORIO DE IMPRESSORAS DISPONIVEIS EM MODO TEXTO DO TAVRO]",
      "[CEL(1,1):TAM:12]",
      "[CEL(1,1):NEGRITO]",
      "[CEL(1,1):FONT:TIMES NEW ROMAN]",
      "[TCOL(1):16,57]",
      "[TCOL(2,3):18,29]",
      "[CEL(3,1):TEXTO:FABRICANTE]",
      "[CEL(3,1):NEGRITO]",
      "[CEL(3,1):AH:C]",
      "[CEL(3,1):COR:BRANCO]",
      "[CEL(3,1):INTERIOR:AZUL ESCURO]",
      "[CEL(3,2):TEXTO:IMPRESSORA]",
      "[CEL(3,2):NEGRITO]",
      "[CEL(3,2):AH:C]",
      "[CEL(3,2):COR:BRANCO]",
      "[CEL(3,2):INTERIOR:AZUL ESCURO]",
      "[CEL(3,3):TEXTO:EMULA]",
      "[CEL(3,3):NEGRITO]",
      "[CEL(3,3):AH:C]",
      "[CEL(3,3):COR:BRANCO]",
      "[CEL(3,3):INTERIOR:AZUL ESCURO]",
  };
  int ll = 0;
  for (const char* line : kHead) con.say(ll++, 0, line);

  // The head is already out, so a table that does not open still leaves title and headings.
  if (!selectPrinterTable()) return;
  dbf::Table* prn = workAreas().table(kPrinterAlias);
  (void)moveInTable(*prn, [&] { return prn->goTop(); });
  // Stored order, deleted records included, field values with their trailing blanks.
  for (int row = 4; !prn->eof(); ++row) {
    std::string cell = "[CEL(" + text::numberText(row);
    con.say(ll++, 0, cell + ",1):TEXTO:" + prn->field("EMPRESA") + "]");
    con.say(ll++, 0, cell + ",2):TEXTO:" + prn->field("IMPRESS") + "]");
    con.say(ll++, 0, cell + ",3):TEXTO:" + prn->field("EMULA") + "]");
    (void)moveInTable(*prn, [&] { return prn->skip(1); });
  }
}

}  // namespace tavro::demo
