/*
 * Checks the configuration line as exact text and then the side effect it has on a margins array.
 * The first test feeds numbers, texts and empty values through a table; the second keeps hold of
 * the array to look at it after the call.
 */
#include "dialog/config_line.h"

#include <gtest/gtest.h>

namespace tavro::dialog {
namespace {

Value margins(Array a) { return Value::array(std::move(a)); }

// Numbers and texts must come out alike, so 12 and "12" both give [12CPI]. Empty items vanish
// except the copies, which are written even when 0.
TEST(ConfigurationLine, ItemsInOrderAndTheirTextForms) {
  struct Case {
    Value landscape, pitch, margins, quality, paper;
    double copies;
    const char* line;
  } cases[] = {
      {Value(true), Value("10"), Value(), Value(), Value(), 1, "TAVRO.CFG[PAISAGEM][10CPI][1COPIAS]"},
      {Value(false), Value(12), margins({Value(5), Value(5), Value(10), Value(10)}), Value(4), Value("A4"), 2,
       "TAVRO.CFG[12CPI][5,5,10,10MARGEM][4TINTA][A4][2COPIAS]"},
      {Value(false), Value("12"), Value("5,5,10,10"), Value("3"), Value("PAG:5"), 1,
       "TAVRO.CFG[12CPI][5,5,10,10MARGEM][3TINTA][PAG:5][1COPIAS]"},
      {Value(false), Value(), Value(), Value(), Value(), 0, "TAVRO.CFG[0COPIAS]"},  // no pitch default
      {Value(), Value(16.67), margins({Value(1.5), Value(), Value(), Value(2)}), Value(), Value(), 10,
       "TAVRO.CFG[16.67CPI][1.5,0,0,2MARGEM][10COPIAS]"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(configurationLine(c.landscape, c.pitch, c.margins, c.quality, c.paper, c.copies), c.line);
}

TEST(ConfigurationLine, EmptyMarginGoesBackIntoTheCallersArrayAsZero) {
  // The fifth element lies past the four that are written, so it must be missing from the line and
  // unchanged in the array.
  Value m = margins({Value(), Value(5), Value(10), Value(10), Value("kept")});
  EXPECT_EQ(configurationLine(Value(), Value("10"), m, Value(), Value(), 1),
            "TAVRO.CFG[10CPI][0,5,10,10MARGEM][1COPIAS]");
  const Array& a = *m.asArray();
  ASSERT_TRUE(a[0].isNumber());
  EXPECT_EQ(a[0].asNumber(), 0);
  EXPECT_EQ(a[4].asText(), "kept");
}

}  // namespace
}  // namespace tavro::dialog
