#include "platform/barcode/zint_encoder.h"

#include "platform/barcode/wide_narrow.h"
#include "platform/codepage/cp850.h"

#include <zint.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tavro::barcode {
namespace {

struct ZintDeleter {
  void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
using ZintPtr = std::unique_ptr<zint_symbol, ZintDeleter>;

// What libzint is asked to encode, and how our layer reads its result back.
struct Job {
  int zint = 0;
  int option2 = 0;
  int inputMode = DATA_MODE;
  std::string data;
  bool wideNarrow = false;  // its elements are relaid with the flag word's ratio
};

// EAN and UPC take their digits with or without the check digit; libzint's plain
// entry would also pad short texts into add-on symbols, so lengths are ours to check.
struct Retail {
  int zint;
  int zintWithCheck;
  size_t digits;
};

Retail retail(Symbology s) {
  switch (s) {
    case Symbology::Ean13: return {BARCODE_EANX, BARCODE_EANX_CHK, 12};
    case Symbology::Ean8: return {BARCODE_EANX, BARCODE_EANX_CHK, 7};
    case Symbology::UpcA: return {BARCODE_UPCA, BARCODE_UPCA_CHK, 11};
    default: return {BARCODE_UPCE, BARCODE_UPCE_CHK, 6};
  }
}

bool isRetail(Symbology s) {
  return s == Symbology::Ean13 || s == Symbology::Ean8 || s == Symbology::UpcA ||
         s == Symbology::UpcE;
}

bool allDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isCodabarGuard(char c) {
  return (c >= 'A' && c <= 'D') || (c >= 'a' && c <= 'd');
}

// Code 39 proper: libzint would quietly upper-case small letters, which the printed
// text would then not match.
bool inCode39Set(std::string_view text) {
  constexpr std::string_view set = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
  return std::all_of(text.begin(), text.end(),
                     [&](char c) { return set.find(c) != std::string_view::npos; });
}

// Code page 850 text as UTF-8 for libzint's Unicode input; control bytes stay raw
// (the code page table would give them display glyphs).
std::string unicodeData(std::string_view code) {
  std::string out;
  for (char c : code) {
    if (static_cast<unsigned char>(c) < 0x80)
      out += c;
    else
      out += cp850::toUtf8(std::string_view(&c, 1));
  }
  return out;
}

EncodeFailure fromZint(int rc) {
  switch (rc) {
    case ZINT_ERROR_TOO_LONG: return EncodeFailure::WrongLength;
    case ZINT_ERROR_INVALID_DATA: return EncodeFailure::InvalidCharacter;
    case ZINT_ERROR_INVALID_CHECK: return EncodeFailure::WrongCheckDigit;
    default: return EncodeFailure::NotEncodable;
  }
}

std::string moduleRow(const zint_symbol& s, int row) {
  std::string modules(static_cast<size_t>(s.width), '0');
  for (int i = 0; i < s.width; ++i)
    if ((s.encoded_data[row][i / 8] >> (i % 8)) & 1) modules[static_cast<size_t>(i)] = '1';
  return modules;
}

}  // namespace

Symbol ZintEncoder::create(Symbology symbology, std::string_view code, unsigned flags) const {
  if (code.size() > ZINT_MAX_DATA_LEN) return Symbol::failed(EncodeFailure::WrongLength, "text too long");
  const bool check = flags & kAddCheck;
  Job job;
  job.data = std::string(code);
  switch (symbology) {
    case Symbology::Ean13:
    case Symbology::Ean8:
    case Symbology::UpcA:
    case Symbology::UpcE: {
      const Retail r = retail(symbology);
      if (!allDigits(code)) return Symbol::failed(EncodeFailure::InvalidCharacter, "digits only");
      if (code.size() != r.digits && code.size() != r.digits + 1)
        return Symbol::failed(EncodeFailure::WrongLength, "wrong number of digits");
      job.zint = code.size() == r.digits ? r.zint : r.zintWithCheck;
      break;
    }
    case Symbology::Code39:
      if (!inCode39Set(code)) return Symbol::failed(EncodeFailure::InvalidCharacter, "not in Code 39");
      job.zint = BARCODE_CODE39;
      job.option2 = check ? 1 : 0;
      job.wideNarrow = true;
      break;
    case Symbology::Itf:
      job.zint = BARCODE_C25INTER;
      job.option2 = check ? 1 : 0;
      job.wideNarrow = true;
      break;
    case Symbology::Msi:
      job.zint = BARCODE_MSI_PLESSEY;
      job.option2 = check ? 1 : 0;  // the modulo 10 check digit
      job.wideNarrow = true;
      break;
    case Symbology::Codabar:
      // Texts without their own start and stop characters get A and A.
      if (code.size() < 2 || !isCodabarGuard(code.front()) || !isCodabarGuard(code.back()))
        job.data = "A" + job.data + "A";
      job.zint = BARCODE_CODABAR;
      job.option2 = check ? 1 : 0;  // modulo 16
      job.wideNarrow = true;
      break;
    case Symbology::Code11:
      // One check digit (C) up to ten characters, C and K beyond; 2 asks for none.
      job.zint = BARCODE_CODE11;
      job.option2 = !check ? 2 : code.size() > 10 ? 0 : 1;
      job.wideNarrow = true;
      break;
    case Symbology::Code93:
      job.zint = BARCODE_CODE93;  // its two check characters are always there
      break;
    case Symbology::Code128:
    case Symbology::Pdf417:
    case Symbology::DataMatrix:
    case Symbology::QrCode:
      job.zint = symbology == Symbology::Code128      ? BARCODE_CODE128
                 : symbology == Symbology::Pdf417     ? BARCODE_PDF417
                 : symbology == Symbology::DataMatrix ? BARCODE_DATAMATRIX
                                                      : BARCODE_QRCODE;
      job.inputMode = UNICODE_MODE;
      job.data = unicodeData(code);
      break;
  }

  ZintPtr zs(ZBarcode_Create());
  if (!zs) return Symbol::failed(EncodeFailure::NotEncodable, "out of memory");
  zs->symbology = job.zint;
  zs->option_2 = job.option2;
  zs->input_mode = job.inputMode;
  const int rc = ZBarcode_Encode(zs.get(), reinterpret_cast<const unsigned char*>(job.data.data()),
                                 static_cast<int>(job.data.size()));
  if (rc >= ZINT_ERROR) return Symbol::failed(fromZint(rc), zs->errtxt);

  std::string text(code);
  const std::string zintText(reinterpret_cast<const char*>(zs->text));
  // libzint's text ends in the check digit it computed.
  if (isRetail(symbology) && code.size() == retail(symbology).digits && !zintText.empty())
    text += zintText.back();
  if (symbology == Symbology::Itf && (code.size() + (check ? 1 : 0)) % 2 == 1) text = "0" + text;

  if (job.wideNarrow) {
    int width = 0;
    Row row = relayElements(moduleRow(*zs, 0), wideHalves(flags), width);
    return Symbol({std::move(row)}, width, std::move(text));
  }
  std::vector<std::string> rows;
  for (int r = 0; r < zs->rows; ++r) rows.push_back(moduleRow(*zs, r));
  return Symbol::fromModules(rows, std::move(text));
}

}  // namespace tavro::barcode
