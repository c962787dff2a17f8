/*
 * Checks that placed entries are read in order into their variables and that entries set aside
 * return, also when an exception is thrown.
 */
#include "console/field_list.h"

#include <gtest/gtest.h>

#include "console/keys.h"
#include "console/testing/fixture.h"
#include "runtime/testing/fixture.h"
#include "runtime/variables.h"

namespace tavro::console {
namespace {

class FieldList : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // Variables and pending entries are program-wide, so they are cleared before and after each
    // test to keep one from affecting the next.
    vars::clearAll();
    pendingFields().clear();
  }
  void TearDown() override {
    pendingFields().clear();
    vars::clearAll();
  }
};

TEST_F(FieldList, ReadsThePlacedEntriesInOrderIntoTheirVariables) {
  vars::declarePublic("CNOME");
  vars::assign("CNOME", Value("abc"));
  vars::declarePublic("NQTD");
  vars::assign("NQTD", Value(1));
  placeField(2, 3, "CNOME");
  placeField(3, 3, "NQTD", "99");
  term->pushText("xy");
  term->pushKeys({key::Enter, '4', '2', key::Enter});
  EXPECT_TRUE(readFields());
  // Typing overwrites from the left: "xy" over "abc" leaves the "c".
  EXPECT_EQ(vars::read("CNOME").asText(), "xyc");
  EXPECT_EQ(vars::read("NQTD").asNumber(), 42);
  EXPECT_TRUE(pendingFields().empty());

  placeField(2, 3, "CNOME");
  placeField(3, 3, "NQTD");
  term->pushKeys({'z', key::Esc});
  EXPECT_FALSE(readFields());
  // The "z" was typed but Esc ended the entry, so the variable keeps its value and the second
  // field is never read.
  EXPECT_EQ(vars::read("CNOME").asText(), "xyc");
  EXPECT_TRUE(pendingFields().empty());
}

TEST_F(FieldList, SetAsideComesBackOnEveryWayOut) {
  placeField(1, 1, "A");
  {
    FieldsAside aside;
    EXPECT_TRUE(pendingFields().empty());
    placeField(5, 5, "OWN");  // the routine's own, gone when the list is put back
    aside.putBack();
    EXPECT_EQ(pendingFields().size(), 1u);
  }
  // The destructor ran after the explicit put-back and must not have emptied the list.
  EXPECT_EQ(pendingFields().size(), 1u);
  try {
    FieldsAside aside;
    throw 1;
  } catch (int) {
  }
  ASSERT_EQ(pendingFields().size(), 1u);
  EXPECT_EQ(pendingFields()[0].variable, "A");
}

}  // namespace
}  // namespace tavro::console
