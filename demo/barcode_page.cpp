// Page 2 of the printer test: every barcode symbology with its options.
#include "demo/page_writer.h"
#include "demo/report_pages.h"
#include "runtime/variables.h"

namespace tavro::demo {

namespace {

// One barcode tag: the text before the data, the data, and the text after it with the
// description inside it where there is one.
struct BarcodeSample {
  int row, col;
  // Ends with the quote that opens the data, so `after` has to begin with the same kind of quote;
  // the first EAN8 sample uses double quotes on both sides.
  const char* before;
  std::string_view data;
  // Without a description this closes the tag itself; with one it stops right after an opening
  // single quote.
  const char* after;
  const char* description = nullptr;  // goes between `after` and "')]"
};

}  // namespace

// Draws the heading, then assembles and places one tag per table entry. The variables it sets
// outlive the call: CBARRAS is left with the QR code's data, CDESC with the description of the
// second EAN8 sample, the last entry that has one.
void writeBarcodePage(console::Console& con) {
  PageWriter w(con);
  w.at(0, 0, "[*BOX(10,100,4940,200)]");
  w.centred(0, "[LS6][BI][10CPI]", "TESTE C/ CÓDIGO DE BARRAS", "[\\BI]");

  // Sorted by row, then by column. Adjacent commas in `after` skip arguments by position, so
  // removing one shifts those behind it.
  static const BarcodeSample kSamples[] = {
      {3, 0, "EAN13: [*CB('", "789136043123", "',, 'EAN13',,.T.,1.5)]"},
      {3, 66, "[*CB('", "789136043456", "',, 'EAN13',,.T.,2)]"},
      {3, 120, "[*CB('", "789136043777", "',, 'EAN13',,.T.,,'", "CAMISA BRANCA"},
      {3, 186, "[*CB('", "789136043345", "',, 'EAN13',,.F.,,'", "CAMISA PÓLO"},
      {6, 0, "EAN8: [*CB(\"", "0421000", "\",, 'EAN8')]"},
      {6, 50, "[*CB('", "0421000", "',, 'EAN8',,,,'", "CAMISA PÓLO"},
      {9, 0, "UPCA: [*CB('", "01234567891", "',, 'UPCA')]"},
      {12, 0, "UPCE: [*CB('", "123456", "',, 'UPCE')]"},
      {15, 0, "CODE39: [*CB('", "ABC123", "',, 'CODE39')]"},
      {15, 50, "[*CB('", "ABC123", "',, 'CODE39',,,,,,,1)]"},
      {15, 105, "[*CB('", "ABC123", "',, 'CODE39',,,,,,,2)]"},
      {17, 8, "[*CB('", "ABC123", "',, 'CODE39',,,,,,,3)]"},
      {20, 0, "ITF: [*CB('", "1234", "',, 'ITF',,,,,,,4)]"},
      {20, 60, "[*CB('", "12345678901", "',, 'ITF',,,,,,,1)]"},
      {22, 0, "[*CB('", "074891122220015790723923348021058990570000029704", "',, 'ITF',,.F.,,,,,1)]"},
      {25, 0, "MSI: [*CB('", "1234", "',,'MSI')]"},
      {25, 50, "[*CB('", "1234", "',, 'MSI',,,,,,,3)]"},
      {25, 105, "[*CB('", "1234567", "',, 'MSI',,,,,,,1)]"},
      {28, 0, "CODABAR: [*CB('", "40156", "',,'CODABAR')]"},
      {28, 60, "[*CB('", "-1234", "',, 'CODABAR')]"},
      {31, 0, "CODE93: [*CB('", "ABC-123", "',,'CODE93')]"},
      {31, 50, "[*CB('", "TEST93", "',, 'CODE93')]"},
      {34, 0, "CODE11: [*CB('", "12", "',,'CODE11')]"},
      {34, 50, "[*CB('", "1234567890", "',, 'CODE11',,,,,,,3)]"},
      {37, 0, "CODE128: [*CB('", "Code 128", "',,'CODE128')]"},
      {37, 60, "[*CB('", "1234567890", "',, 'CODE128')]"},
      {37, 110, "[*CB('", "Wikipedia", "',, 'CODE128')]"},
      {40, 0, "PDF417: [*CB('", "Hello, World of Quorvel!!! It is 2D barcode PDF417 :)", "',,'PDF417')]"},
      {46, 0, "DATAMATRIX: [*CB('", "Hello, World of Quorvel!!! It is 2D barcode DataMatrix :)",
       "',,'DATAMATRIX',2)]"},
      {52, 0, "QRCODE: [*CB('", kQrAddress, "',,'QRCODE',5)]"},
  };
  for (const BarcodeSample& s : kSamples) {
    // Converted once, so that the variable and the tag carry the same bytes.
    std::string data = cp(s.data);
    vars::assign("CBARRAS", Value(data));
    std::string tag = cp(s.before) + data + cp(s.after);
    // Supplies the ending that `after` left open: the third EAN13 sample becomes
    // [*CB('789136043777',, 'EAN13',,.T.,,'CAMISA BRANCA')]. Entries without a description leave
    // CDESC as it was.
    if (s.description) {
      std::string desc = cp(s.description);
      vars::assign("CDESC", Value(desc));
      tag += desc + "')]";
    }
    w.raw(s.row, s.col, tag);
  }
}

}  // namespace tavro::demo
