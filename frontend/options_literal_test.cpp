/*
 * Compares parsed lists by writing them back as text, so that nested values can be checked with
 * one string comparison. Separate tests cover accepted forms, refused forms, the nesting limit and
 * the looser check that only looks for braces.
 */
#include "frontend/options_literal.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::frontend {
namespace {

// A value written back in the literal's own notation, to compare whole lists at once.
std::string show(const Value& v) {
  switch (v.type()) {
    case Value::Type::Nil: return "NIL";
    case Value::Type::Logical: return v.asBool() ? ".T." : ".F.";
    // std::to_string writes six decimals, which is why a 3 in the input is expected as 3.000000.
    case Value::Type::Number: return std::to_string(v.asNumber());
    case Value::Type::Text: return "\"" + v.asText() + "\"";
    case Value::Type::Array: {
      std::string s = "{";
      const Array& a = *v.asArray();
      // The comma goes before each item but the first, and nested arrays come back through show()
      // itself.
      for (std::size_t i = 0; i < a.size(); ++i) s += (i ? "," : "") + show(a[i]);
      return s + "}";
    }
    default: return "?";
  }
}

TEST(OptionsLiteral, ReadsPlainValues) {
  struct Case {
    const char* text;
    const char* list;
  } cases[] = {
      {"{}", "{}"},
      {" { } ", "{}"},
      {"{ NIL , .t. }", "{NIL,.T.}"},
      {"{,.T.}", "{NIL,.T.}"},
      {"{,}", "{NIL,NIL}"},
      {"{.f., nil}", "{.F.,NIL}"},
      {"{-12.50, 3}", "{-12.500000,3.000000}"},
      {"{'a,b}', \"it's\"}", "{\"a,b}\",\"it's\"}"},
      {"{{1,{}},2}", "{{1.000000,{}},2.000000}"},
      {"\t{1}\t", "{1.000000}"},
  };
  for (const Case& c : cases) {
    std::optional<Value> v = parseOptionsLiteral(c.text);
    ASSERT_TRUE(v) << c.text;
    EXPECT_EQ(show(*v), c.list) << c.text;
  }
}

TEST(OptionsLiteral, RefusesAnythingButLiterals) {
  // The refused texts cover names, calls and operators, unclosed quotes and braces, text outside
  // the list, incomplete numbers or logicals, and items without a comma between them.
  for (const char* text : {"{X}", "{F()}", "{1+2}", "{.T.,PAISAGEM}", "{NILS}", "{'open}", "{1", "1}",
                           "{1} x", "x {1}", "{.5}", "{5.}", "{--1}", "{1 2}", "{{}", "{}}", "{.T}"})
    EXPECT_FALSE(parseOptionsLiteral(text)) << text;
}

TEST(OptionsLiteral, NestingIsBounded) {
  // A depth of 2 gives "{{}}": the innermost list is empty, so the number of opening braces is
  // exactly the nesting depth.
  auto nested = [](int depth) { return std::string(depth, '{') + std::string(depth, '}'); };
  EXPECT_TRUE(parseOptionsLiteral(nested(kMaxLiteralDepth)));
  EXPECT_FALSE(parseOptionsLiteral(nested(kMaxLiteralDepth + 1)));
  EXPECT_FALSE(parseOptionsLiteral(nested(100000)));  // no stack exhaustion
}

TEST(OptionsLiteral, BothBracesMakeALiteral) {
  // The order of the braces does not matter to this check; the parser would still refuse this
  // text.
  EXPECT_TRUE(isOptionsLiteral("x}{"));
  EXPECT_FALSE(isOptionsLiteral("{PAISAGEM"));
  EXPECT_FALSE(isOptionsLiteral("PAISAGEM LS6"));
}

}  // namespace
}  // namespace tavro::frontend
