// Page 3 of the printer test: the boleto, filled twice over a picture of its empty form,
// the payer's receipt and then, below a cutting line, the clearing copy.
#include <utility>

#include "demo/boleto_data.h"
#include "demo/page_writer.h"
#include "demo/report_pages.h"
#include "runtime/dates.h"
#include "runtime/text.h"
#include "runtime/variables.h"

namespace tavro::demo {

namespace {

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::string textOf(std::string_view name) { return vars::read(name).asText(); }

}  // namespace

void writeBoletoPage(console::Console& con) {
  PageWriter w(con);
  w.eject();

  // The sample data lives in the program's variables, where the marked texts find it.
  const std::pair<const char*, std::string> kSample[] = {
      {"VVCOMPA", "04/08/2009"},
      {"VVAGCC", "1234/1234567"},
      {"VDATADIA", dates::toText(dates::today())},
      {"VVPROT", "200801234"},
      {"VNOSNUMT", "24000000200801234"},
      {"VVALTOT", "44,96"},
      {"VVDEVE", "SACADO DE EXEMPLO S.A." + blanks(55 - 22)},
      {"VVENDE", std::string("AVENIDA DO EXEMPLO, 100 SALA 2 BAIRRO CENTRO CEP 00.000-000").substr(0, 55)},
      {"VVTITIDEN", "CNPJ"},
      {"VVIDEN", "00.000.000/0000-00"},
  };
  for (const auto& [name, value] : kSample) vars::assign(name, Value(value));
  Boleto b = makeBoleto(textOf("VVCOMPA"), textOf("VVALTOT"));
  vars::assign("NVENC", Value(static_cast<double>(b.factor)));
  vars::assign("CVENC", Value(b.factorText));
  vars::assign("CVALOR", Value(b.amountText));
  vars::assign("CLINHA", Value(b.digitLine));
  vars::assign("CCALIVRE", Value(b.freeField));
  vars::assign("CBARRAS", Value(b.barcode));
  vars::assign("VCODB", Value(b.barcode));

  const std::string today = textOf("VDATADIA");
  auto marked = [](std::string_view utf8) { return text::substituteMacros(cp(utf8)); };
  const std::string payment = "[COURIER] [17CPI] PAGÁVEL PREFERENCIALMENTE NAS CASAS LOTÉRICAS, "
                              "AGÊNCIAS DA NORBA E TODA A REDE BANCÁRIA    [12CPI] &vvcompa[17CPI]";
  const std::string beneficiary = cp("[COURIER] [12CPI]  VELNA PROTESTO DE TÍTULOS") + blanks(40) +
                                  marked("&vvagcc[*LS(7.3)]");
  const std::string docDates = today + blanks(6) + textOf("VVPROT") + blanks(24) + today + blanks(7) +
                            textOf("VNOSNUMT");
  const std::string amount = "SR" + blanks(7) + "R$" + blanks(37) + textOf("VVALTOT") + "[LS7]";
  const std::string payer = textOf("VVDEVE") + blanks(3) + textOf("VVTITIDEN");
  const std::string address = textOf("VVENDE") + blanks(3) + textOf("VVIDEN");
  const std::string barcode = marked("[*CB('&vcodb',,'ITF',0.5,.F.,4,,,,5)]");
  const std::string form = "[LS8] [*BMP('KARTEX.BMP', {,,310,170},14)]";

  // Each write goes a number of rows below the previous one.
  int ll = 0;
  auto put = [&](int step, int col, const std::string& bytes) { w.raw(ll += step, col, bytes); };

  put(1, 10, "[COURIER] [10CPI] QUORVEL");
  put(1, 10, "Boleto valor R$ 44,97, vencimento " + textOf("VVCOMPA"));
  put(1, 10, cp("Obs.: A imagem do boleto está ultrapassada, mas serve de exemplo."));
  // The payer's receipt.
  put(9, 5, form);
  put(1, 62, "[VERDANA] [B] [17CPI] RECIBO DO SACADO [10CPI] [\\B] [LS7]");
  put(2, 12, marked(payment + "[*LS(7.5)]"));
  put(2, 12, beneficiary);
  put(2, 12, docDates);
  put(2, 26, amount);
  put(10, 16, payer);
  put(1, 16, address + "[20CPI][*LS(10)]");
  put(3, 17, barcode);
  put(8, 8, "[20CPI]...[10CPI][WINGDINGS]#[COURIER][20CPI]" + std::string(140, '.') + "[10CPI]");
  // The clearing copy, with the digit line; its bold stays open to the page's end.
  put(5, 5, form);
  put(1, 25, "[VERDANA] [B] [12CPI]  " + b.digitLine);
  put(2, 16, marked(payment + "[*LS(7)]"));
  put(2, 12, beneficiary);
  put(2, 12, docDates);
  put(2, 26, amount);
  put(10, 16, payer);
  put(1, 16, address);
  put(1, 80, cp("[20CPI]Ficha de Compensação[*LS(15)]"));
  put(3, 17, barcode);
}

}  // namespace tavro::demo
