#include "frontend/script_file.h"

#include <gtest/gtest.h>

namespace tavro::frontend {
namespace {

TEST(ScriptFile, EachLineGivesOneEntry) {
  struct Case {
    const char* line;
    ScriptEntry entry;
  };
  const Case cases[] = {
      {"[ARQUIVOS:REL*.TXT] [IMPRESSORA:EPSON FX] [CPI:12] [LS:8] [PAISAGEM] [SP:2]",
       {"REL*.TXT", "EPSON FX", "12", "[LS8] [PAISAGEM] SP2"}},
      // The separator is any one character, so the bracket belongs to the value.
      {"ARQUIVOS=[*.TXT]", {"[*.TXT", "", "", "- - -"}},
      {"", {"", "", "", "- - -"}},
      // Without "]" a value runs to the end of the line.
      {"[ARQUIVOS:*.TTM] IMPRESSORA:LASER DO RH", {"*.TTM", "LASER DO RH", "", "- - -"}},
      // Keys are found inside values: the printer name sets LS and SP.
      {"[ARQUIVOS:A*.TXT][IMPRESSORA:ALS-X SP-Y]", {"A*.TXT", "ALS-X SP-Y", "", "[LSX] - SPY"}},
      {"[ARQUIVOS:CPI*.TXT]", {"CPI*.TXT", "", ".T", "- - -"}},
      // Values cut short by the line's end are completed with blanks; the first value
      // character is always taken, even a "]".
      {"[CPI:1", {"", "", "1 ", "- - -"}},
      {"[IMPRESSORA:][LS:", {"", "][LS:", "", "[LS ] - -"}},
      {"LS", {"", "", "", "[LS ] - -"}},
      {"[ARQUIVOS:X]PAISAGEMPAISAGEM", {"X", "", "", "- [PAISAGEM] -"}},
  };
  for (const Case& c : cases) EXPECT_EQ(scriptEntry(c.line), c.entry) << c.line;
}

TEST(ScriptFile, LinesAreSplitWrappedAndUpperCased) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const std::string w79(79, 'w');
  const Case cases[] = {
      {"", {}},
      {"\x1A", {}},
      {"\r\n", {""}},
      {"a\r\n\r\nb\x1A", {"A", "", "B"}},
      {"a\r\nb\r\n", {"A", "B"}},
      {"a\nb\rc", {"A", "B\rC"}},       // LF alone ends a line too; a lone CR does not
      {"a\nb\n", {"A", "B"}},            // a final LF adds no line either
      {"a\n\nb\r\nc\n", {"A", "", "B", "C"}},
      {"a\r\r\nb", {"A\r", "B"}},
      {"x\x1A\x1A", {"X\x1A"}},        // one end-of-file character only
      {"\tarquivos:\xA2", {" ARQUIVOS:\xE0"}},  // tabs, and the code page's upper case
      {w79, {std::string(79, 'W')}},
      {w79 + "x", {std::string(79, 'W'), "X"}},
      // Broken after the last blank that fits.
      {std::string(70, 'a') + " " + std::string(20, 'b'), {std::string(70, 'A') + " ", std::string(20, 'B')}},
      {std::string(78, 'a') + " bb", {std::string(78, 'A') + " ", "BB"}},
      {std::string(79, 'a') + " bb", {std::string(79, 'A'), " BB"}},
      {std::string(200, 'c'), {std::string(79, 'C'), std::string(79, 'C'), std::string(42, 'C')}},
  };
  for (const Case& c : cases) EXPECT_EQ(scriptLines(c.text), c.lines) << c.text;
}

TEST(ScriptFile, AScriptGivesItsEntriesInOrder) {
  const auto entries = readScript("[arquivos:rel*.txt][impressora:pdf]\r\n\r\n[ARQUIVOS:*.TXT][IMPRESSORA:capture][CPI:17]\r\n");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0], (ScriptEntry{"REL*.TXT", "PDF", "", "- - -"}));
  EXPECT_EQ(entries[1], (ScriptEntry{"", "", "", "- - -"}));
  EXPECT_EQ(entries[2], (ScriptEntry{"*.TXT", "CAPTURE", "17", "- - -"}));
  const Value v = scriptValue(entries);
  ASSERT_EQ(v.asArray()->size(), 3u);
  EXPECT_EQ((*(*v.asArray())[2].asArray())[2].asText(), "17");
}

TEST(ScriptFile, TheMatchTextDecidesWhichNamesAnEntryTakes) {
  struct Case {
    const char* mask;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"REL*.TXT", "REL.TXT", true},   {"REL*.TXT", "REL1.TXT", false}, {"*.TXT", "REL1.TXT", true},
      {"*.TXT", "A.TXT.OLD", true},    {"", "A.TXT", false},            {"*.*", "A.TXT", true},
      {"*", "A.TXT", false},           {"r?l.txt", "REL.TXT", false},   {"[*.TXT", "A.TXT", false},
  };
  for (const Case& c : cases) {
    ScriptEntry e;
    e.mask = c.mask;
    EXPECT_EQ(e.matches(c.name), c.matches) << c.mask << " " << c.name;
  }
}

}  // namespace
}  // namespace tavro::frontend
