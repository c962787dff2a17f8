/*
 * Checks the code page conversions in both directions, the case rules and the handling of file
 * names. Expected texts are often written as UTF-8 literals and brought to code page 850 with
 * fromUtf8, so many case checks rest on that function as well.
 */
#include "platform/codepage/cp850.h"

#include <gtest/gtest.h>

namespace tavro::cp850 {
namespace {

TEST(Cp850, BoxAndAccentedBytesBecomeTheirCharacters) {
  struct Case { unsigned char byte; const char* utf8; };
  const Case cases[] = {
      {0xDA, "┌"}, {0xC4, "─"}, {0xB3, "│"}, {0xB2, "▓"}, {0xB1, "▒"}, {0xDB, "█"},
      {0x87, "ç"}, {0xC6, "ã"}, {0xA0, "á"}, {0x84, "ä"}, {0x1E, "▲"}, {0x1F, "▼"},
      {0x0F, "☼"}, {'A', "A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << int(c.byte);
    // The way back must give the same byte even for 0x1E, 0x1F and 0x0F, whose characters are
    // display glyphs and not controls.
    EXPECT_EQ(fromUtf8(c.utf8), std::string(1, static_cast<char>(c.byte))) << int(c.byte);
  }
}

// Data for another program keeps its controls; the rest converts as for the screen.
TEST(Cp850, DataKeepsItsControlCodes) {
  EXPECT_EQ(dataToUtf8("a\tb\x7F\x14\x01\x87\xDB"), "a\tb\x7F\x14\x01" "ç█");
  // Raw controls come back as themselves because the reverse map holds them beside their glyphs.
  EXPECT_EQ(fromUtf8(dataToUtf8("\t\x7F\x14")), "\t\x7F\x14");
}

TEST(Cp850, PortugueseCaseRules) {
  EXPECT_EQ(upper(fromUtf8("impressão açúcar")), fromUtf8("IMPRESSÃO AÇÚCAR"));
  EXPECT_EQ(lower(fromUtf8("ÉÊÍÓÔÕÜ")), fromUtf8("éêíóôõü"));
  // Characters without an upper-case byte, and those that are no letters, stay as they are.
  EXPECT_EQ(upper(fromUtf8("ß1[]")), fromUtf8("ß1[]"));
}

TEST(Cp850, ForeignAndMalformedInputFallsBack) {
  // The literal is split so that "b" is not read as a further digit of the hex escape. The three
  // bytes form one character and give one "?".
  EXPECT_EQ(fromUtf8("a\xe2\x82\xac" "b"), "a?b");   // euro sign: not in the code page
  // Two separate errors, one fallback each: FF starts no sequence, and C3 lacks its second byte.
  EXPECT_EQ(fromUtf8("\xff\xc3"), "??");
}

TEST(Cp850, FileNamesShowAsTheFileSystemWritesThem) {
  // A name that is not UTF-8 is shown unchanged, but its UTF-8 form converts each byte: C0 AF
  // becomes U+2514 and U+00BB.
  struct Case { const char* what; std::string name; std::string shown; std::string utf8; } cases[] = {
      {"UTF-8", "relat\xC3\xB3rio-\xC3\xA7.ttm", "relat\xA2rio-\x87.ttm", "relat\xC3\xB3rio-\xC3\xA7.ttm"},
      {"plain ASCII", "REL.TTM", "REL.TTM", "REL.TTM"},
      {"typed on the console: code page 850", "relat\xA2rio", "relat\xA2rio", "relat\xC3\xB3rio"},
      {"beyond the code page", "\xE2\x82\xAC.txt", "?.txt", "\xE2\x82\xAC.txt"},
      {"overlong: no UTF-8", "\xC0\xAF", "\xC0\xAF", "\xE2\x94\x94\xC2\xBB"},
      {"a surrogate: no UTF-8", "\xED\xA0\x80", "\xED\xA0\x80", toUtf8("\xED\xA0\x80")},
      {"cut short: no UTF-8", "a\xC3", "a\xC3", "a\xE2\x94\x9C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(shownFileName(c.name), c.shown);
    EXPECT_EQ(fileNameUtf8(c.name), c.utf8);
  }
  EXPECT_EQ(decodeUtf8("a\xF0\x9F\x98\x80"), std::u32string(U"a\U0001F600"));
  // Upper case keeps a name what it was: UTF-8, or code page 850 bytes.
  EXPECT_EQ(upperFileName("rel\xC3\xA4t\xC3\xB3rio\x01-\xE2\x82\xAC-\xF0\x9F\x98\x80.ttm"),
            "REL\xC3\x84T\xC3\x93RIO\x01-\xE2\x82\xAC-\xF0\x9F\x98\x80.TTM");
  // A2 is a continuation byte with no lead before it, so the name goes byte by byte and A2 becomes
  // E0.
  EXPECT_EQ(upperFileName("rel\xA2rio.ttm"), "REL\xE0RIO.TTM");
}

}  // namespace
}  // namespace tavro::cp850
