#include "demo/data/demo_files.h"

#include <cstdio>

#include "platform/dbf/table.h"
#include "platform/fs/files.h"

namespace tavro::demo::data {

namespace {

constexpr Rgb kInk{0, 0, 0}, kCaption{60, 60, 60}, kShade{225, 235, 245}, kBlue{0, 0, 133};

}  // namespace

Canvas emblemPicture() {
  // A dark blue tile with the product name, over a band of the eight console colours.
  Canvas c(120, 72);
  c.fill(0, 0, 119, 47, kBlue);
  c.caption(14, 10, "TAVRO", Rgb{255, 255, 255}, 4);
  const Rgb band[] = {{0, 0, 0}, {0, 0, 170}, {0, 170, 0}, {0, 170, 170},
                      {170, 0, 0}, {170, 0, 170}, {170, 85, 0}, {170, 170, 170}};
  for (int i = 0; i < 8; ++i) c.fill(i * 15, 50, i * 15 + 14, 71, band[i]);
  c.frame(0, 0, 119, 71, kInk);
  return c;
}

Canvas boletoForm() {
  // The boxes sit where the page's rows and columns fall once the picture is scaled 14
  // times. The rows come closer than a caption and a text line need, so each caption
  // stands on its box's top edge, between the texts of two rows.
  Canvas c(kFormWidth, kFormHeight);
  const int left = 2, right = 307, split = 232, top = 13, bottom = 128;
  auto legend = [&](int x, int line, const char* text) {
    const int end = x + 4 * static_cast<int>(std::string_view(text).size());
    c.fill(x - 1, line - 2, end - 1, line + 2, Rgb{});
    c.caption(x, line - 2, text, kCaption);
  };
  c.caption(left, 3, "NORBA", kBlue);
  c.vline(24, 1, top - 1, kInk);
  c.caption(27, 3, "999-9", kInk);
  const int lines[] = {27, 39, 50, 61, 107};
  c.fill(split + 1, top + 1, right - 1, lines[0] - 1, kShade);  // the due date stands out
  c.fill(split + 1, lines[2] + 1, right - 1, lines[3] - 1, kShade);  // and so does the amount
  c.frame(left, top, right, bottom, kInk);
  c.vline(split, top, lines[4], kInk);
  for (int y : lines) c.hline(left, right, y, kInk);
  struct Box { int x; const char* caption; };
  const Box docRow[] = {{left, "DATA DOCUMENTO"}, {60, "N. DOCUMENTO"}, {120, "ESP.DOC"},
                        {150, "ACEITE"}, {180, "DATA PROC."}};
  const Box valueRow[] = {{left, "USO DO BANCO"}, {60, "CART."}, {92, "ESP."}, {120, "QUANTIDADE"}, {180, "VALOR"}};
  for (const Box& b : docRow) c.vline(b.x, lines[1], lines[2], kInk);
  for (const Box& b : valueRow) c.vline(b.x, lines[2], lines[3], kInk);
  legend(left + 2, top, "LOCAL DE PAGAMENTO");
  c.caption(split + 2, top + 1, "VENCIMENTO", kCaption);  // the receipt's title stands on this edge
  legend(left + 2, lines[0], "CEDENTE");
  legend(split + 2, lines[0], "AGENCIA/COD.CED.");
  for (const Box& b : docRow) legend(b.x + 2, lines[1], b.caption);
  legend(split + 2, lines[1], "NOSSO NUMERO");
  for (const Box& b : valueRow) legend(b.x + 2, lines[2], b.caption);
  legend(split + 2, lines[2], "(=) VALOR DOC.");
  legend(left + 2, lines[3], "INSTRUCOES");
  const char* const deductions[] = {"(-) DESCONTO", "(-) DEDUCOES", "(+) MORA/MULTA", "(+) ACRESCIMOS",
                                    "(=) VALOR COBRADO"};
  for (int i = 0; i < 5; ++i) {
    int y = lines[3] + i * (lines[4] - lines[3]) / 5;
    if (i) c.hline(split, right, y, kInk);
    c.caption(split + 2, y + 2, deductions[i], kCaption);
  }
  legend(left + 2, lines[4], "SACADO");
  c.caption(right - 4 * 21, bottom + 3, "AUTENTICACAO MECANICA", kCaption);
  return c;
}

const char* const kCodeFields[17] = {"DRAFT", "CARTA", "CONDON", "CONDOFF", "C10PP", "C12PP",
                                     "DWIDEON", "DWIDEOFF", "L6PP", "L8PP", "L12PP", "BOLDON",
                                     "BOLDOFF", "ITALON", "ITALOFF", "SUBSCRON", "SUBSCROFF"};

const std::vector<TextPrinter>& textPrinters() {
  // ESC/P: draft/letter quality ESC x, condensed SI/DC2, pitch ESC P/ESC M, double width
  // ESC W, line spacing ESC 2, ESC 0 and ESC 3 n (n/180 inch), bold ESC E/F, italic
  // ESC 4/5, underline ESC - 1/0. PCL: print quality, pitch, spacing and stroke weight
  // through ESC ( s and ESC & l, underline ESC & d.
  static const std::vector<TextPrinter> printers = {
      {"EPSON", "LX-300", "ESC/P",
       {"\x1Bx0", "\x1Bx1", "\x0F", "\x12", "\x1BP", "\x1BM", "\x1BW1", "\x1BW0", "\x1B" "2", "\x1B" "0",
        "\x1B" "3\x0F", "\x1B" "E", "\x1B" "F", "\x1B" "4", "\x1B" "5", "\x1B-1", "\x1B-0"}},
      {"EPSON", "FX-2190", "ESC/P",
       {"\x1Bx0", "\x1Bx1", "\x0F", "\x12", "\x1BP", "\x1BM", "\x1BW1", "\x1BW0", "\x1B" "2", "\x1B" "0",
        "\x1B" "3\x0F", "\x1B" "E", "\x1B" "F", "\x1B" "4", "\x1B" "5", "\x1B-1", "\x1B-0"}},
      {"HEWLETT-PACKARD", "LASERJET 4", "PCL5",
       {"\x1B(s1Q", "\x1B(s2Q", "\x1B(s16.67H", "\x1B(s10H", "\x1B(s10H", "\x1B(s12H", "\x1B(s5H",
        "\x1B(s10H", "\x1B&l6D", "\x1B&l8D", "\x1B&l12D", "\x1B(s3B", "\x1B(s0B", "\x1B(s1S", "\x1B(s0S",
        "\x1B&d0D", "\x1B&d@"}},
      {"OKIDATA", "MICROLINE 320", "IBM PPR",
       {"\x1BI0", "\x1BI2", "\x0F", "\x12", "\x12", "\x1B:", "\x1BW1", "\x1BW0", "\x1B" "2", "\x1B" "0",
        "\x1B" "3\x12", "\x1B" "E", "\x1B" "F", "\x1B%G", "\x1B%H", "\x1B-1", "\x1B-0"}},
  };
  return printers;
}

namespace {

// A failure always names its file, once.
Status naming(const std::string& path, const Status& status) {
  Error error = status.error();
  if (error.path.empty()) error.path = path;
  return error;
}

Status writeTable(const std::string& path) {
  std::vector<dbf::Field> fields = {{"IMPRESS", dbf::FieldType::Character, 14},
                                    {"EMPRESA", dbf::FieldType::Character, 15},
                                    {"EMULA", dbf::FieldType::Character, 10}};
  for (const char* name : kCodeFields) fields.push_back({name, dbf::FieldType::Character, 12});
  if (Status s = dbf::Table::create(path, fields); !s) return naming(path, s);
  dbf::Table t;
  if (Status s = t.open(path, dbf::OpenMode::Exclusive); !s) return naming(path, s);
  for (const TextPrinter& p : textPrinters()) {
    Status s = t.appendBlank();
    if (s) s = t.replace("IMPRESS", p.model);
    if (s) s = t.replace("EMPRESA", p.maker);
    if (s) s = t.replace("EMULA", p.emulation);
    for (int i = 0; s && i < 17; ++i) s = t.replace(kCodeFields[i], p.codes[i]);
    if (!s) return naming(path, s);
  }
  if (Status s = t.close(); !s) return naming(path, s);
  return {};
}

}  // namespace

Status writeDemoData(std::string_view folder) {
  std::string dir(folder);
  if (Status s = fs::makeDirectory(dir); !s) return naming(dir, s);
  const std::pair<const char*, std::string> pictures[] = {{"/TCHARAM.BMP", emblemPicture().bmp()},
                                                          {"/KARTEX.BMP", boletoForm().bmp()}};
  for (const auto& [name, bytes] : pictures)
    if (Status s = fs::writeFile(dir + name, bytes); !s) return naming(dir + name, s);
  std::string table = dir + "/PRINTER.DBF";
  if (fs::exists(table))
    if (Status s = fs::remove(table); !s) return naming(table, s);
  return writeTable(table);
}

}  // namespace tavro::demo::data
