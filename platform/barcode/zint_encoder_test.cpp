/*
 * Runs real texts through ZintEncoder and libzint and checks the bars, the widths, the text and
 * the failures that come back. For Code 11 and MSI the expected bars are built here from element
 * patterns, so that relaying and check digits are tested against something other than libzint's
 * own output. Both sides are compared as strings of half modules, because a wide element of 2.5
 * modules has no whole-module form. The last tests go through the symbologies by enum value and
 * ask only for a consistent result.
 */
#include "platform/barcode/zint_encoder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tavro::barcode {
namespace {

// Shared by the tests: create() is const and makes a new zint_symbol for each call, so no option
// or text carries over from one case to the next.
const ZintEncoder encoder;

// The symbol's single row, one character per half module.
std::string halves(const Symbol& s) {
  // Runs are stored in half modules, so the width is doubled to match. A failed symbol has no row
  // and at(0) would throw, which is why callers assert ok() first.
  std::string out(static_cast<size_t>(s.widthInModules() * 2), '0');
  for (const Run& run : s.rows().at(0))
    for (int i = run.start; i < run.start + run.length; ++i) out.at(static_cast<size_t>(i)) = '1';
  return out;
}

// Elements as the standards tabulate them, 'n' narrow and 'w' wide, alternately bar
// and space from a bar; narrow is one module, wide `wide` half modules.
std::string fromElements(const std::string& elements, int wide) {
  std::string out;
  // Colour follows from the index alone, so a pattern has to list its spaces and gaps too; one
  // missing element would swap dark and light for the rest.
  for (size_t i = 0; i < elements.size(); ++i)
    out.append(elements[i] == 'n' ? 2 : static_cast<size_t>(wide), i % 2 == 0 ? '1' : '0');
  return out;
}

TEST(ZintEncoder, Code11MatchesThePublishedPatterns) {
  const std::map<char, std::string> table = {
      {'0', "nnnnw"}, {'1', "wnnnw"}, {'2', "nwnnw"}, {'3', "wwnnn"}, {'4', "nnwnw"},
      {'5', "wnwnn"}, {'6', "nwwnn"}, {'7', "nnnww"}, {'8', "wnnwn"}, {'9', "wnnnn"},
      {'-', "nnwnn"}, {'*', "nnwwn"},  // '*': start and stop
  };
  struct Case { const char* code; unsigned flags; const char* checks; int wide; };
  // C weights the digits 1, 2, 3 ... from the right, modulo 11: 1234567890 sums to 210, which
  // leaves 1. After ten characters the weights start again, so 12345678901 sums to 246 and leaves
  // 4. K then runs over the text and C with weights up to 9: 252 leaves 10, written as "-".
  const Case cases[] = {
      {"12", kRatio3, "", 6},                       // the tag's default for Code 11
      {"-12", kRatio2_5, "", 5},
      {"1234567890", kAddCheck | kRatio3, "1", 6},  // C only up to ten characters
      {"12345678901", kAddCheck, "4-", 4},          // C and K; K's value 10 is "-"
  };
  for (const Case& c : cases) {
    const std::string chars = std::string("*") + c.code + c.checks + "*";
    std::string elements;
    // A character has five elements, bar first and bar last. The narrow gap makes it six, so the
    // next character starts on an even index and is a bar again.
    for (size_t i = 0; i < chars.size(); ++i) elements += (i ? "n" : "") + table.at(chars[i]);
    const Symbol s = encoder.create(Symbology::Code11, c.code, c.flags);
    ASSERT_TRUE(s.ok()) << c.code << ": " << s.message();
    EXPECT_EQ(halves(s), fromElements(elements, c.wide)) << c.code;
    // The check digits are in the bars only; the text stays as it was given.
    EXPECT_EQ(s.code(), c.code);
  }
}

TEST(ZintEncoder, MsiMatchesThePublishedPatterns) {
  // Start wide bar + narrow space, four bits per digit from the highest (0: narrow bar
  // and wide space, 1: wide bar and narrow space), stop narrow bar, wide space, bar.
  auto msi = [](const std::string& digits) {
    // Start and bits are added as pairs of bar and space, which keeps every bar on an even index.
    // A 9 is 1001 and gives wn nw nw wn.
    std::string elements = "wn";
    for (char d : digits)
      for (int bit = 3; bit >= 0; --bit) elements += ((d - '0') >> bit) & 1 ? "wn" : "nw";
    return elements + "nwn";
  };
  struct Case { const char* code; unsigned flags; const char* digits; int wide; };
  // The check digit doubles every second digit from the last one on: 1234 gives 8 + 3 + 4 + 1 =
  // 16, and 4 more reach 20. A doubled value of two digits counts as their sum, so 7 in 1234567
  // adds 1 + 4.
  const Case cases[] = {
      {"1234", 0, "1234", 4},
      {"1234", kAddCheck, "12344", 4},                  // modulo 10 check digit 4
      {"1234567", kAddCheck | kRatio3, "12345674", 6},
      {"90", kRatio2_5, "90", 5},
  };
  for (const Case& c : cases) {
    const Symbol s = encoder.create(Symbology::Msi, c.code, c.flags);
    ASSERT_TRUE(s.ok()) << c.code << ": " << s.message();
    EXPECT_EQ(halves(s), fromElements(msi(c.digits), c.wide)) << c.code;
  }
}

TEST(ZintEncoder, WideToNarrowRatioSetsTheTotalWidth) {
  struct Case { Symbology symbology; const char* code; double width[3]; };  // 2, 2.5, 3
  // Code 39 at 2:1 is 8 * (3 * 2 + 6) + 7 = 103 modules, and each of its 24 wide elements adds
  // half a module per step, hence 115 and 127. These are exact halves, so comparing doubles for
  // equality holds.
  const Case cases[] = {
      // 8 characters of 3 wide and 6 narrow elements, 7 narrow gaps
      {Symbology::Code39, "ABC123", {103, 115, 127}},
      // start 4 narrow, 8 digits of 2 wide and 3 narrow, stop wide + 2 narrow
      {Symbology::Itf, "12345678", {64, 72.5, 81}},
      // A and A: 3 wide and 4 narrow; digits: 2 wide and 5 narrow; 6 gaps
      {Symbology::Codabar, "40156", {71, 79, 87}},
  };
  // Same order as the columns of `width`.
  const unsigned ratios[] = {0, kRatio2_5, kRatio3};
  for (const Case& c : cases)
    for (int r = 0; r < 3; ++r)
      EXPECT_EQ(encoder.create(c.symbology, c.code, ratios[r]).widthInModules(), c.width[r])
          << name(c.symbology) << " ratio " << ratios[r];
}

TEST(ZintEncoder, CodeTextCarriesCheckDigitsAndItfPadding) {
  struct Case { Symbology symbology; std::string code; unsigned flags; std::string expected; };
  const std::string digits48 = "074891122220015790723923348021058990570000029704";
  // Interleaved 2 of 5 codes digits in pairs, so the check digit counts towards the parity: 1234
  // with a check makes five digits and gets a leading 0, while eleven digits with a check make
  // twelve and get none. For EAN and UPC the number of digits, not the flag, decides whether a
  // check digit is appended.
  const Case cases[] = {
      {Symbology::Ean13, "789136043123", 0, "7891360431237"},
      {Symbology::Ean13, "7891360431237", kAddCheck, "7891360431237"},
      {Symbology::Ean8, "0421000", 0, "04210009"},
      {Symbology::UpcA, "01234567891", 0, "012345678912"},
      {Symbology::UpcE, "123456", 0, "1234565"},
      {Symbology::UpcE, "1234565", 0, "1234565"},
      {Symbology::Itf, "1234", kRatio3, "1234"},
      {Symbology::Itf, "1234", kAddCheck, "01234"},
      {Symbology::Itf, "12345", 0, "012345"},
      {Symbology::Itf, "12345678901", kAddCheck, "12345678901"},
      {Symbology::Itf, digits48, kAddCheck, "0" + digits48},
      {Symbology::Code39, "12345678", kAddCheck, "12345678"},  // the check is in the bars only
      {Symbology::Codabar, "40156", kRatio3, "40156"},
      {Symbology::Codabar, "a40156b", 0, "a40156b"},
      {Symbology::Code128, "123456", 0, "123456"},
      {Symbology::QrCode, "S\xC6o Paulo", 0, "S\xC6o Paulo"},
  };
  for (const Case& c : cases) {
    const Symbol s = encoder.create(c.symbology, c.code, c.flags);
    EXPECT_TRUE(s.ok()) << c.code << ": " << s.message();
    EXPECT_EQ(s.code(), c.expected) << name(c.symbology) << " " << c.code;
  }
}

TEST(ZintEncoder, TextItCannotEncodeGivesAFailedSymbol) {
  struct Case { Symbology symbology; std::string code; EncodeFailure failure; };
  // The retail types test characters before length, so "789136043123+12" is an invalid character
  // although it is also too long. The megabyte of text is refused by the size test before libzint
  // is called; the 8000 digits for a QR code are refused by libzint itself.
  const Case cases[] = {
      {Symbology::Ean13, "123", EncodeFailure::WrongLength},
      {Symbology::Ean13, "78913604312345", EncodeFailure::WrongLength},
      {Symbology::Ean13, "78913604312X", EncodeFailure::InvalidCharacter},
      {Symbology::Ean13, "7891360431235", EncodeFailure::WrongCheckDigit},
      {Symbology::Ean13, "789136043123+12", EncodeFailure::InvalidCharacter},  // no add-ons
      {Symbology::Ean8, "04210001", EncodeFailure::WrongCheckDigit},
      {Symbology::Ean8, "042100", EncodeFailure::WrongLength},
      {Symbology::UpcA, "012345678910", EncodeFailure::WrongCheckDigit},
      {Symbology::UpcE, "1234567", EncodeFailure::WrongCheckDigit},
      {Symbology::UpcE, "01234565", EncodeFailure::WrongLength},
      {Symbology::Code39, "abc", EncodeFailure::InvalidCharacter},
      {Symbology::Code39, "A*B", EncodeFailure::InvalidCharacter},
      {Symbology::Itf, "12A4", EncodeFailure::InvalidCharacter},
      {Symbology::Msi, "12a", EncodeFailure::InvalidCharacter},
      {Symbology::Codabar, "12X4", EncodeFailure::InvalidCharacter},
      {Symbology::Codabar, "A12B34B", EncodeFailure::InvalidCharacter},  // a stop character inside
      {Symbology::Code11, "12/3", EncodeFailure::InvalidCharacter},
      {Symbology::Code93, "\x80", EncodeFailure::InvalidCharacter},
      {Symbology::Code128, "\xC4", EncodeFailure::InvalidCharacter},  // box drawing: no Latin-1 form
      {Symbology::QrCode, std::string(8000, '7'), EncodeFailure::WrongLength},
      {Symbology::DataMatrix, std::string(1 << 20, 'x'), EncodeFailure::WrongLength},
  };
  for (const Case& c : cases) {
    const Symbol s = encoder.create(c.symbology, c.code, kAddCheck);
    EXPECT_EQ(s.failure(), c.failure) << name(c.symbology) << " " << c.code.substr(0, 20);
    int calls = 0;
    EXPECT_EQ(s.draw([&](double, double, double, double) { ++calls; }, 0, 0, 1, 1), c.failure);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(s.code(), "");
  }
}

TEST(ZintEncoder, EmptyTextFailsForEverySymbology) {
  // Relies on QrCode being the last enumerator; one added after it would not be visited here or in
  // the next test.
  for (int i = 0; i <= static_cast<int>(Symbology::QrCode); ++i) {
    const auto symbology = static_cast<Symbology>(i);
    // Only failure as such is asked for, as the ways differ: empty EAN text passes the digit test
    // and fails on length, while Codabar wraps it in A and A and leaves the refusal to libzint.
    const Symbol s = encoder.create(symbology, "", 0);
    EXPECT_FALSE(s.ok()) << name(symbology);
    EXPECT_EQ(s.code(), "") << name(symbology);
  }
}

TEST(ZintEncoder, HostileTextNeverBreaksTheEncoder) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  // The literal is split because "\034" would be read as one octal escape, and the length is given
  // because the text would otherwise end at its zero byte.
  const std::string texts[] = {everyByte, std::string("12\0" "34", 5), std::string(17400, '\xFF'),
                               std::string(3000, '9')};
  for (int i = 0; i <= static_cast<int>(Symbology::QrCode); ++i)
    for (const std::string& text : texts)
      for (unsigned flags : {0u, 0xFFFFFFFFu}) {
        // With all flag bits set both ratio bits are on, so 3:1 applies, and a check digit is
        // asked for.
        const Symbol s = encoder.create(static_cast<Symbology>(i), text, flags);
        int calls = 0;
        const EncodeFailure e = s.draw([&](double, double, double, double) { ++calls; }, 0, 0, 1, 1);
        EXPECT_EQ(e == EncodeFailure::None, s.ok());
        EXPECT_EQ(calls > 0, s.ok());  // an encoded symbol always has a bar
      }
}

}  // namespace
}  // namespace tavro::barcode
