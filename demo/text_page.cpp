// Page 1 of the printer test: the text side of the print engine.
#include <utility>

#include "demo/page_writer.h"
#include "demo/report_pages.h"

namespace tavro::demo {

// Place k shows the last digit of k, so 0 marks each tenth column. Zero or a negative n gives an
// empty ruler.
std::string pitchRuler(int n) {
  std::string ruler;
  for (int k = 1; k <= n; ++k) ruler += static_cast<char>('0' + k % 10);
  return ruler;
}

void writeTextPage(console::Console& con) {
  PageWriter w(con);
  // Shares row 0 with the title. This tag is 36 characters long and the title of 38 characters
  // starts at column (80 - 38) / 2 = 21, so the two writes overlap in columns.
  w.at(0, 0, "[*FILLRECT(10,100,4940,200,8716288)]");
  w.centred(0, "[10CPI][BI][COLOR:W]", "TESTE DE CARACTERES POR POLEGADA - CPI", "[\\BI][COLOR:N]");
  w.at(1, 0, "[*CPI(2)]TESTE COM 2 CPI");
  w.at(2, 0, "[5CPI]TESTE COM 5 CPI");
  w.at(3, 0, "[6CPI]TESTE COM 6 CPI");
  w.at(4, 0, "[10CPI]TESTE COM 10 CPI");
  // The rulers have no tag of their own and show the pitch set on the row above. They grow longer
  // as the pitch gets finer, from 130 characters to 200.
  w.at(5, 0, pitchRuler(130));
  w.at(6, 0, "[12CPI]TESTE COM 12 CPI");
  w.at(7, 0, pitchRuler(130));
  w.at(8, 0, "[17CPI]TESTE COM 17 CPI");
  w.at(9, 0, pitchRuler(140));
  w.at(10, 0, "[20CPI]TESTE COM 20 CPI");
  w.at(11, 0, pitchRuler(170));
  w.at(12, 0, "[*CPI(25)]TESTE COM 25 CPI");
  w.at(13, 0, pitchRuler(200));
  w.at(14, 0,
       "[5CPI]5CPI [6CPI]6CPI [10CPI]10CPI [12CPI]12CPI [17CPI]17CPI [20CPI]20CPI "
       "[6CPI]6CPI [20CPI]20CPI [10CPI]10CPI [5CPI]5CPI [12CPI]12CPI [17CPI]17CPI");
  w.at(17, 0, "[5CPI]GRÁFICOS:[*BMP('TCHARAM.BMP', {,,30,18},,.T.)] [10CPI]");

  w.centred(21, "[10CPI][BI]", "TESTE DE ESTILOS DE FONTE", "[\\BI]");
  w.at(23, 0,
       "TESTE [B]NEGRITO[\\B] NESTA LINHA; E [B]AQUI[\\B] ; E [B]AQUI[\\B]; E [B]AQUI[\\B]. "
       "SOBRESCRITO: X[SOB]5[\\SOB]+Y[SOB]7[\\SOB]=525X+323Y");
  w.at(24, 0,
       "TESTE [I]ITALICO[\\I] NESTA LINHA; E [I]AQUI[\\I] ; E [I]AQUI[\\I]; E [I]AQUI[\\I]. "
       "SUBSCRITO: H[SUB]2[\\SUB]O");
  w.at(25, 0, "TESTE [U]SUBLINHADO[\\U] NESTA LINHA; E [U]AQUI[\\U] ; E [U]AQUI[\\U]; E [U]AQUI[\\U]");
  w.at(26, 0,
       "TESTE [B]NEGRITO[\\B] [I]ITALICO[\\I] [U]SUBLINHADO[\\U] "
       "[BIU]NEGRITO+ITALICO+SUBLINHADO[\\BIU] NESTA LINHA");
  w.at(28, 0, "[10CPI]ALINHAMENTO:");
  w.at(29, 0, "[C]CENTRALIZADO");
  w.at(30, 0, "[R]ALINHADO À DIREITA");
  w.at(31, 0, "[L]ALINHADO À ESQUERDA");

  w.centred(33, "[BI]", "TESTE DE ESPAÇAMENTO DE LINHA", "[\\BI]");
  // Each spacing shows on a pair of rows: the tag's own row and the one after it.
  static const std::pair<const char*, const char*> kSpacings[] = {
      {"[LS4]ESPACAMENTO 4", "ESPACAMENTO 4"},
      {"[LS5]ESPACAMENTO 5", "ESPACAMENTO 5"},
      {"[LS6]ESPACAMENTO 6 -NORMAL, PADRÃO", "ESPACAMENTO 6"},
      {"[LS7]ESPACAMENTO 7", "ESPACAMENTO 7"},
      {"[*LS(7.3)]ESPACAMENTO 7.3 -TAMANHO PERSONALIZADO", "ESPACAMENTO 7.3"},
      {"[LS8]ESPACAMENTO 8", "ESPACAMENTO 8"},
      {"[LS9]ESPACAMENTO 9", "ESPACAMENTO 9"},
  };
  // Seven pairs fill rows 35 to 48 and the next title stands on row 49, so another pair needs the
  // rows below moved.
  int row = 35;
  for (const auto& [tagged, plain] : kSpacings) {
    w.at(row++, 0, tagged);
    w.at(row++, 0, plain);
  }

  // The LS6 tag ends the spacing of 9 left by the last pair, so the rows below return to the
  // normal one.
  w.centred(49, "[LS6][BI]", "TESTE DE CARACTERES GRÁFICOS E ACENTUAÇÃO", "[\\BI]");
  w.at(50, 0, "┌──┐┌──┐┌─┬─┐ ╔══╗ ╔══╗ ╔═╦═╗ ÁÉÍÓÚ áéíóú");
  w.at(51, 0, "│  │├──┤│ │ │ ║  ║ ╠══╣ ║ ║ ║ ÀÜÇ   àüç  ");
  w.at(52, 0, "└──┘└──┘└─┴─┘ ╚══╝ ╚══╝ ╚═╩═╝ ÃÊÕÔ  ãêõô ");

  w.centred(54, "[LS6][BI]", "TESTE COM FONTES (FONT FACE)", "[\\BI]");
  static const char* const kFaces[] = {
      "[10CPI][*FON('MONOTYPE CORSIVA')]Monotype Corsiva",
      "[10CPI][COURIER]COURIER NEW",
      "[10CPI][TIMES]TIMES NEW ROMAN",
      "[10CPI][LUCIDA]LUCIDA CONSOLE",
      "[10CPI][VERDANA]VERDANA",
      "[10CPI][ARIAL]ARIAL ",
  };
  // Six faces fill rows 55 to 60, right up to the symbol runs on row 61.
  row = 55;
  for (const char* face : kFaces)
    w.at(row++, 0, std::string(face) + " [10CPI]10CPI [12CPI]12CPI [17CPI]17CPI [20CPI]20CPI");

  // Symbol runs: one write per character, each at the channel's current place.
  w.at(61, 0, "[10CPI][COURIER]WINGDINGS [WINGDINGS]");
  // These are bare byte values, so they go through here, which skips the UTF-8 conversion that at
  // would apply. The codes 33 to 175 are split over two rows, 70 characters on this one and 73 on
  // the next.
  for (int x = 33; x <= 102; ++x) w.here(static_cast<unsigned char>(x));
  w.at(62, 0, "[10CPI][COURIER]WINGDINGS [WINGDINGS]");
  for (int x = 103; x <= 175; ++x) w.here(static_cast<unsigned char>(x));
  w.here(0xE1);  // ß
  w.at(63, 0, "[10CPI][COURIER]WEBDINGS [*FON('WEBDINGS',2)]");
  // The same codes as the second Wingdings row, without the extra byte at its end.
  for (int x = 103; x <= 175; ++x) w.here(static_cast<unsigned char>(x));

  w.centred(65, "[LS6][COURIER][BI][10CPI]", "TESTE COM CORES", "[\\BI]");
  w.at(66, 0, "  [COLOR:B]██ AZUL          [COLOR:G]██ VERDE     [COLOR:BG]██ CIANO   [COLOR:GR+]██ AMARELO");
  w.at(67, 0, "  [COLOR:R]██ VERMELHO      [COLOR:RB]██ MAGENTA   [COLOR:GR]██ MARROM  [COLOR:N]██ PRETO  ");
  w.at(68, 0, "[*CPI(25)][COURIER]TAVRO - Sistema de Impressão Tavrense");
}

// The pages come out in the order of these calls. Nothing is ejected here or in writeTextPage, so
// the change of page is left to the later page functions and the printer channel.
void writePrinterTest(console::Console& con) {
  writeTextPage(con);
  writeBarcodePage(con);
  writeBoletoPage(con);
}

}  // namespace tavro::demo
