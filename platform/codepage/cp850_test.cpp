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
    EXPECT_EQ(fromUtf8(c.utf8), std::string(1, static_cast<char>(c.byte))) << int(c.byte);
  }
}

// Data for another program keeps its controls; the rest converts as for the screen.
TEST(Cp850, DataKeepsItsControlCodes) {
  EXPECT_EQ(dataToUtf8("a\tb\x7F\x14\x01\x87\xDB"), "a\tb\x7F\x14\x01" "ç█");
  EXPECT_EQ(fromUtf8(dataToUtf8("\t\x7F\x14")), "\t\x7F\x14");
}

TEST(Cp850, PortugueseCaseRules) {
  EXPECT_EQ(upper(fromUtf8("impressão açúcar")), fromUtf8("IMPRESSÃO AÇÚCAR"));
  EXPECT_EQ(lower(fromUtf8("ÉÊÍÓÔÕÜ")), fromUtf8("éêíóôõü"));
  EXPECT_EQ(upper(fromUtf8("ß1[]")), fromUtf8("ß1[]"));
}

TEST(Cp850, ForeignAndMalformedInputFallsBack) {
  EXPECT_EQ(fromUtf8("a\xe2\x82\xac" "b"), "a?b");   // euro sign: not in the code page
  EXPECT_EQ(fromUtf8("\xff\xc3"), "??");
}

}  // namespace
}  // namespace tavro::cp850
