#include "engine/job/job_settings.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tavro::engine {

// Readable failures: the whole settings on one line.
void PrintTo(const JobSettings& s, std::ostream* os) {
  *os << "{land " << s.landscape << " ls " << s.lineSpacing << " q " << s.quality << " pitch '" << s.pitch
      << "' paper " << s.paper << " copies " << s.copies << " margins " << s.top << "," << s.bottom << ","
      << s.left << "," << s.right << "}";
}
bool operator==(const JobSettings& a, const JobSettings& b) {
  return a.landscape == b.landscape && a.lineSpacing == b.lineSpacing && a.quality == b.quality &&
         a.pitch == b.pitch && a.paper == b.paper && a.copies == b.copies && a.top == b.top &&
         a.bottom == b.bottom && a.left == b.left && a.right == b.right;
}

namespace {

JobSettings expect(double quality, double paper, void (*change)(JobSettings&) = nullptr) {
  JobSettings s;
  s.pitch = "/10CPI";
  s.quality = quality;
  s.paper = paper;
  if (change) change(s);
  return s;
}

TEST(PrintOptions, ArrayOrTextSetLandscapeSpacingAndQuality) {
  const struct {
    Value options;
    bool landscape;
    double lineSpacing, quality;
  } cases[] = {
      {Value(), false, 6, 0},
      {Value(""), false, 6, 0},
      {Value(0), false, 6, 0},
      {Value::array(), false, 6, 0},
      {Value::array({Value(), Value(true)}), true, 6, 0},
      {Value::array({Value(true)}), false, 6, 0},
      {Value::array({Value(true), Value(false)}), false, 6, 0},
      {Value("PAISAGEM"), true, 6, 0},
      {Value("paisagem"), false, 6, 0},
      {Value("LS8 SP3"), false, 8, 3},
      {Value("LSx"), false, 0, 0},
      {Value("xLS"), false, 0, 0},
      {Value("SP7LS4LS8"), false, 4, 7},
      {Value(5), false, 6, 0},
  };
  for (const auto& c : cases) {
    JobSettings s = defaultSettings("/10CPI", ConfigReader::Print);
    readPrintOptions(c.options, s);
    EXPECT_EQ(s.landscape, c.landscape) << c.options.asText();
    EXPECT_EQ(s.lineSpacing, c.lineSpacing) << c.options.asText();
    EXPECT_EQ(s.quality, c.quality) << c.options.asText();
  }
}

struct ConfigCase {
  const char* name;
  std::string line;
  double optionQuality;  // what the print options' "SP" digit left
  JobSettings expected;
};

void runConfigCases(ConfigReader reader, const std::vector<ConfigCase>& cases) {
  for (const auto& c : cases) {
    JobSettings s = defaultSettings("/10CPI", reader);
    s.quality = c.optionQuality;
    readConfigLine(c.line, reader, s);
    EXPECT_EQ(s, c.expected) << c.name;
  }
}

TEST(ConfigLine, PrintReaderTakesItemsWithCapitalKeys) {
  runConfigCases(
      ConfigReader::Print,
      {
          {"none", "", 0, expect(-1, 0)},
          {"landscape without marker", "[PAISAGEM]", 0, expect(-1, 0, [](JobSettings& s) { s.landscape = true; })},
          {"full line", "TAVRO.CFG[PAISAGEM][12CPI][3,2,5,5MARGEM][2TINTA][A4][1COPIAS]", 0,
           expect(-2, 9,
                  [](JobSettings& s) {
                    s.landscape = true;
                    s.pitch = "12CPI";
                    s.top = 3, s.bottom = 2, s.left = 5, s.right = 5;
                  })},
          {"lower case", "tavro.cfg[paisagem][12cpi][1,2,3,4margem][3tinta][a3][2copias]", 0, expect(-1, 0)},
          {"letter and A4", "TAVRO.CFG[A4][CARTA]", 0, expect(-1, 1)},
          {"A4 before A3", "TAVRO.CFG[A3][A4]", 0, expect(-1, 9)},
          {"paper number", "TAVRO.CFG[PAG:256]", 0, expect(-1, 256)},
          {"empty paper number", "TAVRO.CFG[PAG:]", 0, expect(-1, 0)},
          {"unclosed paper number", "TAVRO.CFG[PAG:5", 0, expect(-1, 0)},
          {"one margin", "TAVRO.CFG[5MARGEM]", 0, expect(-1, 0, [](JobSettings& s) { s.right = 5; })},
          {"two margins", "TAVRO.CFG[5,3MARGEM]", 0,
           expect(-1, 0, [](JobSettings& s) { s.top = 5, s.right = 3; })},
          {"copies", "TAVRO.CFG[12COPIAS]", 0, expect(-1, 0, [](JobSettings& s) { s.copies = 12; })},
          {"zero copies kept raw", "TAVRO.CFG[0COPIAS]", 0, expect(-1, 0, [](JobSettings& s) { s.copies = 0; })},
          {"key without bracket", "10CPI]1COPIAS]2TINTA]", 0, expect(-1, 0)},
          {"pitch window", "TAVRO.CFG[5CPI][1COPIAS]", 0, expect(-1, 0, [](JobSettings& s) { s.pitch = "5CPI"; })},
          {"quality above 4", "TAVRO.CFG[9TINTA]", 0, expect(-4, 0)},
          {"quality 0", "TAVRO.CFG[0TINTA]", 0, expect(-1, 0)},
          {"option digit wins", "TAVRO.CFG[1TINTA]", 3, expect(-3, 0)},
          {"option digit 0", "TAVRO.CFG[9TINTA]", 0, expect(-4, 0)},
          {"option digit unclamped", "TAVRO.CFG[2TINTA]", 7, expect(-7, 0)},
      });
}

TEST(ConfigLine, SpreadsheetReaderNeedsTheMarkerAndIgnoresCase) {
  runConfigCases(
      ConfigReader::Spreadsheet,
      {
          {"none", "", 0, expect(0, 9)},
          {"no marker", "[PAISAGEM][3TINTA]", 0, expect(0, 9)},
          {"lower case", "tavro.cfg[paisagem][12cpi][1,2,3,4margem][3tinta][a3][2copias]", 0,
           expect(3, 8,
                  [](JobSettings& s) {
                    s.landscape = true;
                    s.pitch = "12CPI";
                    s.copies = 2;
                    s.top = 1, s.bottom = 2, s.left = 3, s.right = 4;
                  })},
          {"A4 not tested", "TAVRO.CFG[A4][A3]", 0, expect(1, 8)},
          {"quality clamped", "TAVRO.CFG[9TINTA]", 0, expect(4, 9)},
          {"option digit kept", "TAVRO.CFG[2TINTA]", 7, expect(7, 9)},
      });
}

TEST(ConfigLine, MarkerAndPitchNormalisation) {
  EXPECT_TRUE(holdsConfigMarker("x tavro.cfg[1COPIAS]"));
  EXPECT_FALSE(holdsConfigMarker("TAVRO CFG"));
  const struct {
    const char* text;
    double cpi;
  } cases[] = {{"/10CPI", 10}, {"/12cpi", 12}, {"17", 17}, {"5CPI", 5}, {"", 10}, {"/0CPI", 10}, {"abc", 10},
               {"/ 6CPI", 6}, {"/2.5CPI", 2.5}, {"/CPI", 10}, {"/1/0CPI", 10}, {"CCPIPI5", 10}, {" 6CPI", 6}};
  for (const auto& c : cases) EXPECT_EQ(normalisePitch(c.text), c.cpi) << c.text;
}

}  // namespace
}  // namespace tavro::engine
