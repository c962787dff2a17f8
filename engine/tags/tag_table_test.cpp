#include "engine/tags/tag_table.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/tags/text_edit.h"
#include "runtime/expr_eval.h"

namespace tavro::engine {
namespace {

const TagTable& table255() {
  static const TagTable t = TagTable::build("255");
  return t;
}

TEST(TagTable, EveryShippedActionCompiles) {
  // The evaluator must take every action the table ships; the function-tag rows' second
  // elements are prefixes and names, never run as they stand.
  const TagTable& t = table255();
  ASSERT_EQ(t.size(), TagTable::kRows);
  int compiled = 0;
  for (int row = 1; row <= t.size(); ++row) {
    const TagRow& r = t.row(row);
    SCOPED_TRACE(r.tag);
    if (r.tag.starts_with("[*")) continue;
    EXPECT_NO_THROW(expr::compile(r.windowsAction));
    if (r.textAction) {
      EXPECT_NO_THROW(expr::compile(*r.textAction));
    }
    if (r.spare) {
      EXPECT_NO_THROW(expr::compile(*r.spare));
    }
    ++compiled;
  }
  EXPECT_EQ(compiled, 101 - 11);
}

TEST(TagTable, EveryPitchRowCarriesTheActionsOfItsPitch) {
  // Rows 2 to 41 by pitch: the control words and bracket tags, then the escapes.
  const int pitches[] = {5,  5,  6,  6,  10, 10, 12, 12, 17, 17, 20, 20, 10, 17, 20, 20, 10, 10, 10, 10,
                         10, 10, 17, 17, 17, 20, 20, 20, 20, 20, 20, 20, 10, 12, 17, 20, 20, 10, 17, 20};
  const TagTable& t = table255();
  for (int row = 2; row <= 41; ++row) {
    const int pitch = pitches[row - 2];
    const TagRow& bracketRow = t.row(*t.lookup("[" + std::to_string(pitch) + "CPI]"));
    EXPECT_EQ(t.row(row).windowsAction, bracketRow.windowsAction) << row;
    EXPECT_EQ(t.row(row).textAction, bracketRow.textAction) << row;
  }
}

TEST(TagTable, CharacterSetNumberFromItsText) {
  const struct {
    const char* text;
    int number;
  } cases[] = {
      {"255", 255}, {"0", 0}, {"  12x", 12}, {"7.9", 7}, {"abc", 0}, {"", 0}, {"-3", -3},
      {"99999999999999999999", INT_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(charsetNumber(c.text), c.number) << c.text;
}

TEST(TagTable, CharacterSetGoesIntoPitchAndFaceActionsButNotSymbolFaces) {
  const TagTable zero = TagTable::build("0");
  EXPECT_EQ(zero.row(3).windowsAction, "oPrinter:SetFont(,, 5,,,,0)");
  EXPECT_EQ(zero.row(41).windowsAction, "oPrinter:SetFont(,,20,,,,0)");
  EXPECT_EQ(zero.row(74).windowsAction, "oPrinter:SetFONT( 'COURIER NEW',,,,,,0 )");
  EXPECT_EQ(zero.row(78).windowsAction, "oPrinter:SetFONT( 'ARIAL',,,,,,0 )");
  EXPECT_EQ(zero.row(79).windowsAction, "oPrinter:SetFONT( 'WINGDINGS',,,,,,2)");
  EXPECT_EQ(table255().row(76).windowsAction, "oPrinter:SetFONT( 'LUCIDA CONSOLE',,,,,,255 )");
  EXPECT_EQ(table255().row(79).windowsAction, zero.row(79).windowsAction);
}

TEST(TagTable, LookupTakesTheFirstRowTheBracketBegins) {
  const struct {
    std::string bracket;
    int row;  // 0: none
  } cases[] = {
      {"[B]", 81},      {"[b]", 81},      {"[i]", 83},          {"[COLOR:GR]", 67}, {"[color:gr+]", 68},
      {"[\\sub]", 101}, {"[DUPLEXV]", 96}, {"[FS]", 49},
      // Unterminated brackets at the very end of a full field.
      {"[", 3},         {"[L", 43},       {"[C", 62},           {"[B", 81},         {"[*", 51},
      {"[B   ", 0},     {"[BX]", 0},      {"[COLOR:GR+]x", 0},  {"[ B]", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(table255().lookup(c.bracket).value_or(0), c.row) << c.bracket;
}

TEST(TagTable, NoBracketEverSelectsAControlWordOrEscapeRow) {
  const TagTable& t = table255();
  for (int row = 1; row <= t.size(); ++row) {
    const std::string& tag = t.row(row).tag;
    if (!tag.starts_with("[")) continue;
    for (std::size_t len = 1; len <= tag.size(); ++len) {
      const int found = *t.lookup(tag.substr(0, len));
      EXPECT_TRUE(t.row(found).tag.starts_with("[")) << tag.substr(0, len);
    }
    EXPECT_EQ(*t.lookup(tag), row) << tag;  // a whole bracket tag finds itself
  }
}

TEST(TagTable, StripRemovesTagTextsInTableOrderWithCaseCounting) {
  const struct {
    std::string text;
    std::string stripped;
  } cases[] = {
      {"\x1B\x12", "\x1B"},                 // DC2 goes first, leaving ESC
      {"a\x1B\x50\x0F" "b", "ab"},          // SI first, then ESC P
      {"\x0F\x1B\x4D", ""},                 // SI ESC M whole before SI
      {"\\page x", "x"},
      {"\\PAGE x", "\\PAGE x"},
      {"[i]abc", "[i]abc"},
      {"[I]abc[\\I]", "abc"},
      {"a[B]b[\\B]c[COLOR:GR+]d", "abcd"},
      {"[*BOX(1,2,3,4)][*LS(7)]", "[*BOX(1,2,3,4)][*LS(7)]"},
      {"[[B]B]", "[B]"},                    // one pass per call
      {"[SOB]2[\\SOB] [FS]", "2 "},
      {"[B[I]]x", "[B]x"},                  // a removal can join a later row's tag
      {"[\\B][B]]", "]"},
      {"[COLOR:GR+][COLOR:GR]", ""},        // row 67 before row 68
      {"\x1B\x50\x0F[B]", ""},
      {"[LS6][LS8][\\FS][FS]", ""},
      {"\\par [10CPI]\\10cpi z", "z"},
      {"plain line without tags", "plain line without tags"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(table255().strip(c.text), c.stripped) << c.text;
}

// The rule as written, row by row over the whole text, against texts made of tag
// fragments, so that removals that join or cut other tags are all met.
TEST(TagTable, StripGivesWhatTheRowByRowRuleGives) {
  const TagTable& t = table255();
  auto byRule = [&](std::string text) {
    for (int r = 1; r <= t.size(); ++r)
      if (!t.row(r).tag.starts_with("[*")) text = removeAll(text, t.row(r).tag);
    return text;
  };
  const std::string pieces[] = {"[", "]", "B", "\\", "I", "[B]", "[I]", "[C",  "\x1B",
                                "\x0F", "M", "P", "par ", "COLOR:GR", "+", "x", " "};
  std::vector<std::string> texts{""};
  for (int length = 0; length < 3; ++length) {
    std::vector<std::string> longer;
    for (const std::string& text : texts)
      for (const std::string& piece : pieces) longer.push_back(text + piece);
    for (const std::string& text : longer)
      ASSERT_EQ(t.strip(text), byRule(text)) << text;
    texts = std::move(longer);
  }
}

TEST(TagTable, ValueFormHasRowsAsArraysWithTheEmptyThirdElement) {
  const Value v = table255().toValue();
  ASSERT_TRUE(v.isArray());
  const Array& rows = *v.asArray();
  ASSERT_EQ(rows.size(), 101u);
  auto element = [&](int row, int i) { return rows[row - 1].asArray()->at(i - 1); };
  EXPECT_EQ(rows[41].asArray()->size(), 2u);  // "\par "
  EXPECT_EQ(rows[80].asArray()->size(), 3u);  // "[B]"
  EXPECT_EQ(element(1, 4), Value("CHR(12)"));
  EXPECT_EQ(element(81, 1), Value("[B]"));
  EXPECT_EQ(element(81, 3), Value("ALLTRIM(PRN->BOLDON)"));
  EXPECT_TRUE(element(53, 3).isNil());
  EXPECT_EQ(element(53, 4), Value("NIL"));
  EXPECT_EQ(element(51, 4), Value(""));
}

}  // namespace
}  // namespace tavro::engine
