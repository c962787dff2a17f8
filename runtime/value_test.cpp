/*
 * Checks which values count as empty, how copies share an array, and what accessors give for
 * another type. The tests touch no variables or handlers, so they need no fixture.
 */
#include "runtime/value.h"

#include <gtest/gtest.h>

namespace tavro {
namespace {

TEST(Value, EmptyValuesFollowTheConventions) {
  struct Case { Value v; bool empty; };
  const Case cases[] = {
      {Value(), true},           {Value(false), true},       {Value(true), false},
      {Value(0), true},          {Value(0.5), false},        {Value(""), true},
      {Value(" \t\r\n"), true},  {Value(" x "), false},      {Value::array(), true},
      {Value::array({Value()}), false}, {Value::date(0), true}, {Value::date(2451545), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.v.isEmpty(), c.empty) << c.v.typeLetter();
}

TEST(Value, ArraysAreSharedReferences) {
  Value a = Value::array({Value(1)});
  Value b = a;
  // The push goes through b, yet a sees it, because copying the value copied only the reference.
  b.asArray()->push_back(Value("x"));
  EXPECT_EQ(a.asArray()->size(), 2u);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == Value::array({Value(1), Value("x")}));
}

TEST(Value, AccessorsOfAnotherTypeAreNeutral) {
  Value n(3.0);
  EXPECT_EQ(n.asText(), "");
  EXPECT_FALSE(n.asBool());
  EXPECT_TRUE(n.asArray()->empty());
  // Accessors do not convert: the text "3" is not read as a number.
  EXPECT_EQ(Value("3").asNumber(), 0);
  EXPECT_FALSE(Value(1) == Value("1"));
}

}  // namespace
}  // namespace tavro
