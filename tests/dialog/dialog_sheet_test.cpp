// A spreadsheet report captured by the dialog for the file destination and handed to the
// real spreadsheet entry: the workbook is saved beside the report, both are kept, and
// the cells read back with openpyxl.
#include <gmock/gmock.h>

#include "console/console.h"
#include "dialog/relatorio.h"
#include "frontend/testing/fixture.h"
#include "platform/printing/testing/pdf_inspect.h"
#include "spreadsheet/library.h"
#include "runtime/variables.h"

namespace tavro::dialog {
namespace {

using DialogSheet = frontend::testing::FrontendTest;

TEST_F(DialogSheet, FileDestinationKeepsTheReportAndItsWorkbook) {
  ::unsetenv("TAVROTMP");
  spreadsheet::registerLibrary();
  registerDialog();
  con().setMode(25, 80);
  ASSERT_EQ(beginReport({.destination = Value(4), .fileName = Value("rel.txl"), .mode = Value(5)}), 4);
  writeAt(0, 0, "[CEL(1,1):TEXTO:TOTAL]");
  writeAt(1, 0, "[CEL(2,1):TEXTO:Total de p\xA0" "ginas]");
  EXPECT_EQ(endReport({.pitch = Value(12)}).destination.asNumber(), 4);
  EXPECT_EQ(read("rel.txl"), "[CEL(1,1):TEXTO:TOTAL]\r\n[CEL(2,1):TEXTO:Total de p\xA0" "ginas]");
  EXPECT_EQ(listing(), "TEMP\nrel.XLS\nrel.txl\n");
  const std::string cells = printing::inspect::run(
      {"/usr/bin/python3", "-c",
       "import openpyxl,sys; ws=openpyxl.load_workbook(open('rel.XLS','rb')).active; "
       "print(ws['A1'].value); print(ws['A2'].value)"});
  EXPECT_EQ(cells, "TOTAL\nTotal de p\xC3\xA1ginas\n");
  EXPECT_EQ(vars::read("NMODO").asText(), "5");
}

}  // namespace
}  // namespace tavro::dialog
