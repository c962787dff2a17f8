/*
 * Runs a table of requests that the spreadsheet objects must refuse, and checks that each arrives
 * as a run-time error with the right subsystem, message and failure name. The cases go through the
 * same member access that programs use, so the model's refusal and its translation are tested
 * together.
 */
#include "spreadsheet/automation_object.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/automation/refusal.h"
#include "runtime/error.h"
#include "spreadsheet/testing/excel_fixture.h"

namespace tavro::spreadsheet {
namespace {

using namespace testing;

// A refused request is a run-time error naming the member and saying why; the name of
// the failure stays with the error.
TEST_F(ExcelTest, RefusalsAreAutomationErrors) {
  // The file really exists and holds plain text, so its refusal comes from the format and not from
  // a missing file, which has a case of its own.
  std::string notPicture = dir / "nota.txt";
  std::ofstream(notPicture) << "texto";
  struct Case {
    const char* what;
    std::function<void()> run;
    const char* text;  // in the message
    const char* name;
  };
  // Each request is a lambda so that nothing runs while the table is built; the throw then happens
  // inside the try below. The lambdas capture by reference and are used only while the test's
  // locals live. Values sit just past a limit where there is one: column 16385 follows XFD, which
  // is 16384, and colour 57 follows 56.
  const Case cases[] = {
      {"unknown member", [&] { get(sheet, "Foo"); }, "Membro desconhecido: FOO", automation::kUnknownName},
      {"unknown font member", [&] { set(get(cell(sheet, 1, 1), "Font"), "Blink", Value(true)); },
       "Membro desconhecido: BLINK", automation::kUnknownName},
      {"row 0", [&] { cell(sheet, 0, 1); }, "Linha fora de 1 a 1048576: 0", automation::kRefused},
      {"column past XFD", [&] { cell(sheet, 1, 16385); }, "Coluna fora", automation::kRefused},
      {"bad range", [&] { call(sheet, "Range", {Value("A0:B2")}); }, "inv\xA0lido: A0:B2", automation::kRefused},
      {"bad range text", [&] { call(sheet, "Range", {Value("1A")}); }, "inv\xA0lido: 1A", automation::kRefused},
      {"colour past 56", [&] { set(get(cell(sheet, 1, 1), "Interior"), "ColorIndex", Value(57)); },
       "ColorIndex fora de 1 a 56: 57", automation::kRefused},
      {"border 5", [&] { call(cell(sheet, 1, 1), "Borders", {Value(5)}); }, "Borda fora", automation::kRefused},
      {"alignment", [&] { set(cell(sheet, 1, 1), "HorizontalAlignment", Value(3)); }, "n\xC6o aceito: 3",
       automation::kRefused},
      {"not a picture", [&] { set(get(get(sheet, "PageSetup"), "CenterHeaderPicture"), "Filename", Value(notPicture)); },
       "formato n\xC6o aceito", automation::kRefused},
      {"missing picture", [&] { set(get(get(sheet, "PageSetup"), "RightHeaderPicture"), "Filename", Value("nada.png")); },
       "Figura n\xC6o encontrada", automation::kRefused},
      {"title rows", [&] { set(get(sheet, "PageSetup"), "PrintTitleRows", Value("$A:$B")); }, "t\xA1tulo",
       automation::kRefused},
      {"value of a column", [&] { set(call(sheet, "Columns", {Value(1)}), "Value", Value(1)); }, "colunas",
       automation::kRefused},
      {"bold as text", [&] { set(get(cell(sheet, 1, 1), "Font"), "Bold", Value("sim")); }, "Tipo de valor",
       automation::kTypeMismatch},
      {"copies 0", [&] { call(sheet, "PrintOut", {Value(), Value(), Value(0)}); }, "C\xA2pias", automation::kRefused},
      {"infinite number", [&] { set(cell(sheet, 1, 1), "Value", Value(1e308 * 10)); }, "N\xA3mero inv\xA0lido",
       automation::kRefused},
  };
  for (const Case& c : cases) {
    try {
      c.run();
      // Reached only when the request did not throw; the failure is recorded and the loop goes on
      // to the next case.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.subsystem(), "EXCEL") << c.what;
      // Only a part of the message is compared, so the table can hold a fragment such as "Coluna
      // fora" without the numbers around it.
      EXPECT_NE(e.message().find(c.text), std::string::npos) << c.what << ": " << e.message();
      // The name is checked apart from the text because many different messages share kRefused.
      EXPECT_EQ(excel::failureName(e), c.name) << c.what;
    }
  }
  // The request for 0 copies must be refused before any job reaches a printer.
  EXPECT_TRUE(fakes.sent.empty());
}

}  // namespace
}  // namespace tavro::spreadsheet
