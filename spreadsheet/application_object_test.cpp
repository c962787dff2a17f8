/*
 * Drives the application object by member name, as a program would, and checks the effect on the
 * fixture's fake printers and preview.
 */
#include "spreadsheet/application_object.h"

#include <gtest/gtest.h>

#include "platform/automation/refusal.h"
#include "runtime/error.h"
#include "spreadsheet/automation_object.h"
#include "spreadsheet/excel_object.h"
#include "spreadsheet/testing/excel_fixture.h"

namespace tavro::spreadsheet {
namespace {

using namespace testing;

TEST_F(ExcelTest, ActivePrinterTakesAnInstalledNameWithItsPort) {
  EXPECT_EQ(get(app, "ActivePrinter"), Value("capture em ipp://localhost/printers/capture"));
  struct Case {
    const char* text;
    bool accepted;
  };
  // The name and the port must both match, though letter case doesn't count: a wrong port, an
  // unknown printer and a missing port are each refused.
  const Case cases[] = {
      {"LPT em LPT1:", true},  {"lpt em lpt1:", true}, {"lpt em Ne00:", false},
      {"nada em LPT1:", false}, {"lpt", false},        {"lpt em ", false},
  };
  for (const Case& c : cases) {
    bool accepted = true;
    try {
      set(app, "ActivePrinter", Value(c.text));
    } catch (const RuntimeError& e) {
      accepted = false;
      EXPECT_EQ(excel::failureName(e), automation::kRefused) << c.text;
    }
    EXPECT_EQ(accepted, c.accepted) << c.text;
  }
  // The refused texts after the second case changed nothing, and "lpt em lpt1:" reads back in the
  // installed spelling.
  EXPECT_EQ(get(app, "ActivePrinter"), Value("lpt em LPT1:"));
  call(sheet, "PrintOut");
  ASSERT_EQ(fakes.sent.size(), 1u);
  // The job carries the printer's name alone, without " em " and the port.
  EXPECT_EQ(fakes.sent[0].printer, "lpt");
}

TEST_F(ExcelTest, ApplicationMembers) {
  EXPECT_EQ(get(get(app, "Workbooks"), "Count"), Value(1));
  EXPECT_EQ(get(app, "Visible"), Value(false));
  set(app, "visible", Value(true));
  set(app, "DISPLAYALERTS", Value(false));
  EXPECT_EQ(get(app, "Visible"), Value(true));
  EXPECT_EQ(get(app, "DisplayAlerts"), Value(false));
  call(sheet, "PrintPreview");
  EXPECT_EQ(fakes.previewed.size(), 1u);
  call(app, "Quit");
  // Visible was set to true above, so this shows that Quit resets it.
  EXPECT_EQ(get(app, "Visible"), Value(false));
  Value other(createExcelApplication(fakes.services()));
  EXPECT_EQ(get(other, "ActiveWorkbook"), Value()) << "a new application, never the running one";
}

}  // namespace
}  // namespace tavro::spreadsheet
