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
  // times: the fields' texts land in the lower part of each box, below its caption.
  Canvas c(kFormWidth, kFormHeight);
  const int left = 2, right = 307, split = 232, top = 9;
  c.caption(left, 1, "NORBA", kBlue, 1);
  c.vline(24, 0, top - 1, kInk);
  c.caption(27, 1, "999-9", kInk, 1);
  c.frame(left, top, right, 128, kInk);
  c.vline(split, top, 105, kInk);
  c.fill(split + 1, top + 1, right - 1, 24, kShade);  // the due date stands out
  c.fill(split + 1, 50, right - 1, 60, kShade);       // and so does the amount
  const int rows[] = {25, 37, 49, 61, 105};
  for (int y : rows) c.hline(left, right, y, kInk);
  c.caption(left + 2, top + 2, "LOCAL DE PAGAMENTO", kCaption);
  c.caption(split + 2, top + 2, "VENCIMENTO", kCaption);
  c.caption(left + 2, 27, "CEDENTE", kCaption);
  c.caption(split + 2, 27, "AGENCIA/COD.CED.", kCaption);
  struct Box { int x; const char* caption; };
  const Box docRow[] = {{left, "DATA DOCUMENTO"}, {60, "N. DOCUMENTO"}, {120, "ESP.DOC"},
                        {150, "ACEITE"}, {180, "DATA PROC."}, {split, "NOSSO NUMERO"}};
  for (const Box& b : docRow) {
    if (b.x != left) c.vline(b.x, 37, 49, kInk);
    c.caption(b.x + 2, 39, b.caption, kCaption);
  }
  const Box valueRow[] = {{left, "USO DO BANCO"}, {60, "CART."}, {92, "ESP."},
                          {120, "QUANTIDADE"}, {180, "VALOR"}, {split, "(=) VALOR DOC."}};
  for (const Box& b : valueRow) {
    if (b.x != left) c.vline(b.x, 49, 61, kInk);
    c.caption(b.x + 2, 51, b.caption, kCaption);
  }
  c.caption(left + 2, 63, "INSTRUCOES", kCaption);
  const char* const deductions[] = {"(-) DESCONTO", "(-) DEDUCOES", "(+) MORA/MULTA", "(+) ACRESCIMOS",
                                    "(=) VALOR COBRADO"};
  for (int i = 0; i < 5; ++i) {
    int y = 61 + i * 44 / 5;
    if (i) c.hline(split, right, y, kInk);
    c.caption(split + 2, y + 2, deductions[i], kCaption);
  }
  c.caption(left + 2, 107, "SACADO", kCaption);
  c.caption(right - 4 * 21, 131, "AUTENTICACAO MECANICA", kCaption);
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

std::string writeTable(const std::string& path) {
  std::vector<dbf::Field> fields = {{"IMPRESS", dbf::FieldType::Character, 14},
                                    {"EMPRESA", dbf::FieldType::Character, 15},
                                    {"EMULA", dbf::FieldType::Character, 10}};
  for (const char* name : kCodeFields) fields.push_back({name, dbf::FieldType::Character, 12});
  if (fs::Status s = dbf::Table::create(path, fields); !s) return path + ": " + s.message;
  dbf::Table t;
  if (fs::Status s = t.open(path, dbf::OpenMode::Exclusive); !s) return path + ": " + s.message;
  for (const TextPrinter& p : textPrinters()) {
    fs::Status s = t.appendBlank();
    if (s) s = t.replace("IMPRESS", p.model);
    if (s) s = t.replace("EMPRESA", p.maker);
    if (s) s = t.replace("EMULA", p.emulation);
    for (int i = 0; s && i < 17; ++i) s = t.replace(kCodeFields[i], p.codes[i]);
    if (!s) return path + ": " + s.message;
  }
  if (fs::Status s = t.close(); !s) return path + ": " + s.message;
  return "";
}

}  // namespace

std::string writeDemoData(std::string_view folder) {
  std::string dir(folder);
  if (fs::Status s = fs::makeDirectory(dir); !s) return dir + ": " + s.message;
  const std::pair<const char*, std::string> pictures[] = {{"/TCHARAM.BMP", emblemPicture().bmp()},
                                                          {"/KARTEX.BMP", boletoForm().bmp()}};
  for (const auto& [name, bytes] : pictures)
    if (fs::Status s = fs::writeFile(dir + name, bytes); !s) return dir + name + ": " + s.message;
  std::string table = dir + "/PRINTER.DBF";
  if (fs::exists(table))
    if (fs::Status s = fs::remove(table); !s) return table + ": " + s.message;
  return writeTable(table);
}

}  // namespace tavro::demo::data
