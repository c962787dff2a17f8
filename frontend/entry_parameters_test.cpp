/*
 * Checks how the print entry's parameters are normalised and which road they lead to. A table of
 * calls covers the joined text, the defaults and the road together, since the joined text decides
 * some of them. Further tests cover print options given as a list literal, the conversion of
 * copies, the syntax error and the request array built from a normalised call.
 */
#include "frontend/entry_parameters.h"

#include <gtest/gtest.h>

#include "runtime/error.h"

namespace tavro::frontend {
namespace {

// Names the road as a word, so that a failed comparison shows "print" and not a number. The last
// return is reached only by a value outside the enumeration.
const char* roadName(Road r) {
  switch (r) {
    case Road::Help: return "help";
    case Road::Spooler: return "spooler";
    case Road::Print: return "print";
    case Road::View: return "view";
  }
  return "?";
}

TEST(EntryParameters, NormalisationAndRoad) {
  const Value nil;
  // An options list adds nothing to the joined text, not even the blank that an empty options text
  // leaves.
  const Value list = Value::array({Value(), Value(true)});
  // The blanks in joined are exact. "r.ttm  /s 3" has two: one before the empty options text and
  // one before the sixth parameter. A mode of 0, "" or blanks counts as missing and becomes 4,
  // while "0" is text with a value and stays 0. In the last row the dot of "x.y" keeps the file
  // empty instead of "*.TXT".
  struct Case {
    std::vector<Value> params;
    const char* road;
    const char* file;
    double mode;
    const char* pitch;
    const char* joined;
    bool noConfirm;
  } cases[] = {
      {{}, "spooler", "*.TXT", 4, "/10CPI", " ", false},
      {{"REPORT"}, "spooler", "*.TXT", 4, "/10CPI", "REPORT ", false},
      {{"REPORT", nil, nil, nil, "{,.T.}"}, "spooler", "*.TXT", 4, "/10CPI", "REPORT", false},
      {{"REPORT.TTM"}, "view", "REPORT.TTM", 4, "/10CPI", "REPORT.TTM ", false},
      {{"/?ABC", "/p", "1"}, "help", "/?ABC", 4, "", "/?ABC /p 1 ", false},
      {{"/S"}, "spooler", "*.TXT", 4, "/10CPI", "/S ", true},
      {{"/s/x.ttm"}, "view", "/s/x.ttm", 4, "/10CPI", "/s/x.ttm ", false},
      {{"*.txt", "/p", "1", "/10cpi", "/S"}, "spooler", "*.txt", 1, "/10cpi", "*.txt /p 1/10cpi /S", true},
      {{"@lista.scr"}, "spooler", "@lista.scr", 4, "/10CPI", "@lista.scr ", false},
      // "@" and "/s" inside a path are ordinary characters of the file name.
      {{"/home/u@x/rel.ttm"}, "view", "/home/u@x/rel.ttm", 4, "/10CPI", "/home/u@x/rel.ttm ", false},
      {{"/srv/spool/rel.ttm", "/p"}, "print", "/srv/spool/rel.ttm", 4, "/10CPI", "/srv/spool/rel.ttm /p ", false},
      {{"teste.txt", "/p", "0", "/20cpi"}, "print", "teste.txt", 0, "/20cpi", "teste.txt /p 0/20cpi ", false},
      {{"TEMP\\TEL123.TTM", "/p", 1, "/12CPI", list}, "print", "TEMP\\TEL123.TTM", 1, "/12CPI",
       "TEMP\\TEL123.TTM /p1/12CPI", false},
      {{"r.ttm", nil, 0}, "view", "r.ttm", 4, "/10CPI", "r.ttm ", false},
      {{"r.ttm", nil, ""}, "view", "r.ttm", 4, "/10CPI", "r.ttm ", false},
      {{"r.ttm", nil, "  "}, "view", "r.ttm", 4, "/10CPI", "r.ttm ", false},
      {{"r.ttm", nil, "2"}, "view", "r.ttm", 2, "/10CPI", "r.ttm 2 ", false},
      {{"r.ttm", nil, "x"}, "view", "r.ttm", 0, "/10CPI", "r.ttm x ", false},
      {{"REPORT", nil, 2.5}, "view", "REPORT", 2.5, "/10CPI", "REPORT2.5 ", false},
      {{"r.ttm", "/P:HP"}, "print", "r.ttm", 4, "/10CPI", "r.ttm /P:HP ", false},
      {{"r.ttm", "/print"}, "print", "r.ttm", 4, "/10CPI", "r.ttm /print ", false},
      {{"r.ttm", "/V"}, "view", "r.ttm", 4, "/10CPI", "r.ttm /V ", false},
      {{"r.ttm", "x"}, "view", "r.ttm", 4, "/10CPI", "r.ttm x ", false},
      {{"r.ttm", nil, nil, nil, nil, "/s", "3"}, "view", "r.ttm", 4, "/10CPI", "r.ttm  /s 3", true},
      {{"r.ttm", nil, nil, nil, "PAISAGEM LS6"}, "view", "r.ttm", 4, "/10CPI", "r.ttm PAISAGEM LS6", false},
      {{nil, nil, nil, nil, nil, "x.y"}, "view", "", 4, "/10CPI", "  x.y", false},
  };
  for (const Case& c : cases) {
    EntryCall call = normaliseEntry(c.params);
    // The joined text is nearly unique to a row, so it tells which case failed.
    SCOPED_TRACE(c.joined);
    EXPECT_STREQ(roadName(call.road), c.road);
    EXPECT_EQ(call.file, c.file);
    EXPECT_EQ(call.joined, c.joined);
    EXPECT_EQ(call.noConfirm, c.noConfirm);
    // Help returns before the defaults are filled in, so mode and pitch do not hold normalised
    // values there.
    if (call.road == Road::Help) continue;
    EXPECT_EQ(call.mode, c.mode);
    EXPECT_EQ(call.pitch, c.pitch);
  }
}

TEST(EntryParameters, OptionsAndCopies) {
  // Blanks around the braces and the items, and a lower-case .t., are still read as a literal.
  EntryCall literal = normaliseEntry({"r.ttm", Value(), Value(), Value(), " { NIL , .t. } ", Value(), "2"});
  // The array is dereferenced below, so the test has to stop here if the options stayed text.
  ASSERT_TRUE(literal.options.isArray());
  ASSERT_EQ(literal.options.asArray()->size(), 2u);
  EXPECT_TRUE((*literal.options.asArray())[1].asBool());
  EXPECT_EQ(literal.copies, Value(2.0));

  // "{}" is a list with no items, which differs from options left out: those become an empty text.
  EXPECT_EQ(normaliseEntry({"r.ttm", Value(), Value(), Value(), "{}"}).options.asArray()->size(), 0u);
  EXPECT_EQ(normaliseEntry({"r.ttm"}).options, Value(""));
  // Missing copies stay NIL; no default is put in at this stage.
  EXPECT_EQ(normaliseEntry({"r.ttm"}).copies, Value());

  try {
    // Both braces make the text a literal, but a call is not an accepted item, so it fails with
    // the syntax error instead of being read as plain text.
    normaliseEntry({"r.ttm", Value(), Value(), Value(), "{FERASE('x')}"});
    // Reached only when nothing was thrown; without it the test would pass in that case.
    FAIL() << "a call in the literal must fail";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.description(), "Erro de sintaxe");
    EXPECT_FALSE(e.canRetry());
  }
}

TEST(EntryParameters, PrintRequestHoldsTheNormalisedValues) {
  // The mode goes in as the text "1" and must come out as a number, and the missing pitch as its
  // default.
  Value request = printRequest(normaliseEntry({"r.ttm", "/p", "1"}));
  const Array& a = *request.asArray();
  // Stops the test on a wrong size, before the elements are read by index.
  ASSERT_EQ(a.size(), 5u);
  EXPECT_EQ(a[0], Value("r.ttm"));
  EXPECT_EQ(a[1], Value("/p"));
  EXPECT_EQ(a[2], Value(1.0));
  EXPECT_EQ(a[3], Value("/10CPI"));
  EXPECT_EQ(a[4], Value(""));
}

}  // namespace
}  // namespace tavro::frontend
