/*
 * Checks the format conversion and the displayed texts through tables of cases, then the same
 * display in the file's marks. The formats are written in local form throughout, also where the
 * output uses the file notation. Expected texts with accents would have to be in code page 850.
 */
#include "platform/automation/number_format.h"

#include <gtest/gtest.h>

namespace tavro::automation {
namespace {

TEST(NumberFormat, FileFormTradesTheSeparators) {
  struct Case {
    const char* local;
    const char* file;
  };
  // The last cases and the "R$ " one hold parts that must come through unchanged: quoted, escaped
  // and bracketed.
  const Case cases[] = {
      {"#.##0,00", "#,##0.00"}, {"0,0%", "0.0%"},           {"dd/mm/yy", "dd/mm/yy"},
      {"Geral", "General"},     {"General", "General"},     {"\"R$ \"#.##0,00", "\"R$ \"#,##0.00"},
      {"0\\,0", "0\\,0"},       {"[Red]#.##0,00", "[Red]#,##0.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(fileNumberFormat(c.local), c.file) << c.local;
}

TEST(NumberFormat, DisplayText) {
  auto num = [](double v) { return CellValue{CellKind::Number, v, {}}; };
  // 45282 is 21 December 2023; 61 is 1 March 1900, the first serial after the day
  // that never was.
  auto date = [](double v) { return CellValue{CellKind::Date, v, {}}; };
  struct Case {
    CellValue value;
    const char* format;
    const char* shown;
  };
  // The cases cover each path of displayText: sections, general numbers, dates, and kinds that
  // ignore the format. 45281.75 is three quarters into the day, hence 18:00, while 1e300 and -1
  // lie outside the range of dates and show eight "#".
  const Case cases[] = {
      {num(12.5), "#.##0,00", "12,50"},
      {num(1234567.891), "#.##0,00", "1.234.567,89"},
      {num(-3), "#.##0,00", "-3,00"},
      {num(0.25), "0%", "25%"},
      {num(12.5), "General", "12,5"},
      {num(7), "0000", "0007"},
      {num(2.5), "\"R$ \"#.##0,00", "R$ 2,50"},
      {num(-2), "0,00;(0,00)", "(2,00)"},
      {date(45281), "dd/mm/yy", "21/12/23"},
      {date(45281), "d/m/yyyy", "21/12/2023"},
      {date(61), "dd/mm/yyyy", "01/03/1900"},
      {date(45281.75), "hh:mm", "18:00"},
      {date(45281), "dd \"de\" mmmm", "21 de dezembro"},
      {num(1e300), "dd/mm/yy", "########"},
      {num(-1), "dd/mm/yy", "########"},
      {CellValue{CellKind::Text, 0, "abc"}, "#.##0,00", "abc"},
      {CellValue{CellKind::Logical, 1, {}}, "General", "VERDADEIRO"},
      {CellValue{CellKind::Formula, 0, "SUM(A1:A3)"}, "General", "=SUM(A1:A3)"},
  };
  // Notation is left out here, so these run with the local marks; the format is printed to
  // identify a failing case.
  for (const Case& c : cases) EXPECT_EQ(displayText(c.value, c.format), c.shown) << c.format;
}

// In the file's own marks, as the spreadsheet program prints: the same digits, the
// marks traded, literal texts untouched.
TEST(NumberFormat, TheFileNotationTradesTheMarks) {
  const CellValue n{CellKind::Number, 1234567.891, {}};
  EXPECT_EQ(displayText(n, "#.##0,00", Notation::File), "1,234,567.89");
  EXPECT_EQ(displayText({CellKind::Number, 12.5, {}}, "General", Notation::File), "12.5");
  // The quoted text holds both marks on purpose: it must stay "R$ ,." while the decimal mark of
  // the number becomes a point.
  EXPECT_EQ(displayText({CellKind::Number, 2.5, {}}, "\"R$ ,.\"#.##0,00", Notation::File), "R$ ,.2.50");
  EXPECT_EQ(displayText({CellKind::Date, 45281, {}}, "dd/mm/yy", Notation::File), "21/12/23");
}

}  // namespace
}  // namespace tavro::automation
