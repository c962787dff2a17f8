/*
 * Checks the text helpers against tables of inputs and exact results, mostly by direct calls with
 * no state between tests. The macro test alone runs on the run-time fixture, because substitution
 * looks names up among the variables that the test assigns first. Bytes beyond ASCII are written
 * as code page 850 escapes, so expectations hold whatever encoding the source is read in.
 */
#include "runtime/text.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "runtime/testing/fixture.h"

namespace tavro {
namespace {

TEST(Text, NumericValue) {
  struct Case { const char* text; double value; };
  // Blanks are skipped only in front: " 1 2" stops at the inner blank and gives 1, and "1.2.3"
  // stops at the second point and gives 1.2.
  const Case cases[] = {
      {" -12.5x", -12.5}, {"1.2.3", 1.2}, {"abc", 0}, {"", 0}, {"\t\r\n 42", 42},
      {"+7", 7}, {"-", 0}, {".", 0}, {".5", 0.5}, {"-0", 0}, {"12abc", 12},
      {"255", 255}, {" 1 2", 1}, {"x12", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(text::numericValue(c.text), c.value) << c.text;
  // The table can't catch a negative zero, since -0.0 and 0.0 compare equal; the sign bit has to
  // be looked at by itself.
  EXPECT_FALSE(std::signbit(text::numericValue("-0")));
  // 400 nines lie far beyond the largest double (about 1.8e308), so parsing must stop at DBL_MAX
  // instead of giving infinity.
  std::string huge(400, '9');
  EXPECT_EQ(text::numericValue(huge), DBL_MAX);
  EXPECT_EQ(text::numericValue("-" + huge), -DBL_MAX);
  EXPECT_EQ(text::toInt(text::numericValue(huge)), INT_MAX);
  EXPECT_EQ(text::toInt(-1e300), INT_MIN);
  EXPECT_EQ(text::toInt(NAN), 0);
  // The fraction is cut towards zero; rounding down would give -8.
  EXPECT_EQ(text::toInt(-7.9), -7);
  EXPECT_EQ(text::toInt64(1e30), LLONG_MAX);
}

TEST(Text, BlankAndTrims) {
  EXPECT_TRUE(text::isBlank(""));
  EXPECT_TRUE(text::isBlank(" \t\r\n"));
  EXPECT_FALSE(text::isBlank(" x"));
  EXPECT_EQ(text::trimEnd(" a \t "), " a \t");  // trailing blanks only
  EXPECT_EQ(text::trimStart("\r\n\t a "), "a ");
  EXPECT_EQ(text::allTrim("\t x y  "), "x y");
  EXPECT_EQ(text::allTrim("   "), "");
}

// Long fields are passed over in runs of blanks: one other byte anywhere still counts.
TEST(Text, BlankAndTrimsAtEveryPlaceOfALongField) {
  // The lengths include multiples of eight and their neighbours, so a scan in eight-byte steps
  // would meet full runs as well as a shorter rest.
  for (std::size_t length : {7u, 8u, 9u, 16u, 17u, 250u, 254u}) {
    EXPECT_TRUE(text::isBlank(std::string(length, ' ')));
    EXPECT_EQ(text::trimEnd(std::string(length, ' ')), "");
    for (std::size_t at = 0; at < length; ++at)
      for (char c : {'x', '\t', '\0'}) {
        std::string field(length, ' ');
        field[at] = c;
        // A tab is blank to isBlank but stops the trimming: with length 7 and a tab at 2, the
        // field is blank, yet trimEnd keeps 3 bytes. The NUL is an ordinary byte to both.
        EXPECT_EQ(text::isBlank(field), c == '\t') << length << " " << at;
        EXPECT_EQ(text::trimEnd(field), field.substr(0, at + 1)) << length << " " << at;
        EXPECT_EQ(text::withoutTrailingBlanks(field).size(), at + 1);
      }
  }
}

TEST(Text, PrefixComparison) {
  EXPECT_TRUE(text::beginsWith("/P:HP", "/P"));
  EXPECT_TRUE(text::beginsWith("abc", ""));
  EXPECT_FALSE(text::beginsWith("/p", "/P"));  // case counts
  EXPECT_FALSE(text::beginsWith("/", "/P"));
}

TEST(Text, CaseFollowsCodePage850) {
  // A hex escape swallows every hex digit after it, so the letter that follows one here must lie
  // outside a to f, as o, O, x and X do.
  EXPECT_EQ(text::upper("a\x87\xC6o"), "A\x80\xC7O");  // çã -> ÇÃ
  EXPECT_EQ(text::lower("\x90X"), "\x82x");          // É -> é
}

using Macros = testing::RuntimeTest;

TEST_F(Macros, TextVariablesReplaceTheirNames) {
  vars::assign("vvcompa", Value("12/03/2024"));
  vars::assign("vcodb", Value("123"));
  vars::assign("NUM", Value(5));
  struct Case { const char* in; const char* out; };
  const Case cases[] = {
      {"[12CPI] &vvcompa[17CPI]", "[12CPI] 12/03/2024[17CPI]"},
      {"[*CB('&vcodb',,'ITF')]", "[*CB('123',,'ITF')]"},
      {"&vcodb.x", "123x"},           // one "." after the name is dropped
      {"&vcodb..", "123."},
      {"&P/&N", "&P/&N"},             // no such variables: as written
      {"&NUM.", "&NUM."},             // not a text variable
      {"a & b &", "a & b &"},
      {"&&vcodb", "&123"},
  };
  // In "&&vcodb" the first "&" has no name after it and stays, while the second is replaced,
  // giving "&123".
  for (const Case& c : cases) EXPECT_EQ(text::substituteMacros(c.in), c.out) << c.in;
}

TEST(Text, NumberTexts) {
  struct Case { double n; const char* text; };
  const Case cases[] = {{4, "4"}, {9999, "9999"}, {-3.5, "-3.5"}, {0.1, "0.1"},
                        {-0.0, "0"}, {1e15, "1000000000000000"}};
  for (const Case& c : cases) EXPECT_EQ(text::numberText(c.n), c.text) << c.n;
  EXPECT_EQ(text::str(12), "        12");
  // A half goes away from zero, so 2.5 gives 3 where rounding to even would give 2.
  EXPECT_EQ(text::str(2.5, 5, 0), "    3");
  EXPECT_EQ(text::str(-2.5, 5, 0), "   -3");
  EXPECT_EQ(text::str(3.14159, 6, 2), "  3.14");
  EXPECT_EQ(text::str(123456, 4), "****");
  // A negative number that rounds to zero loses its sign as well.
  EXPECT_EQ(text::str(-0.2, 3), "  0");
}

}  // namespace
}  // namespace tavro
