/*
 * Drives a printer object by member name against a recording surface, then checks the answers
 * together with the font and the marks left on that surface. The fixture creates the surface and
 * starts a document before a test body runs, so the tests begin at the drawing steps.
 */
#include "engine/job/printer_object.h"

#include <gtest/gtest.h>

#include "platform/printing/testing/recording_backend.h"
#include "runtime/error.h"

namespace tavro {
namespace {

// The object wraps the same surface that rec holds, which lets a test compare an answer with the
// surface itself. The order of the two members matters, because printer is built from rec.
struct Fixture {
  printing::RecordingSurface rec = printing::makeRecordingSurface();
  ObjectRef printer = makePrinterObject(rec.surface);
  Fixture() {
    EXPECT_TRUE(send("Create").asBool());
    EXPECT_TRUE(send("startdoc", {Value("REL.TTM")}).asBool());
  }
  // Takes the list by value because call needs a modifiable vector, which a braced list at the
  // call site could not provide.
  Value send(const std::string& name, std::vector<Value> args = {}) { return printer->call(name, args); }
  double num(const std::string& name) { return printer->get(name).asNumber(); }
};

TEST(PrinterObject, MembersAnswerInAnyLetterCase) {
  Fixture f;
  for (const char* name : {"LineHeight", "LINEHEIGHT", "lineheight", "lineHeight"}) EXPECT_EQ(f.num(name), 100);
  EXPECT_EQ(f.num("PixelsPerInchY"), 600);
  EXPECT_EQ(f.printer->get("fontname").asText(), "Liberation Mono");
  EXPECT_EQ(f.send("MAXROW").asNumber(), f.rec.surface->MaxRow());
  EXPECT_EQ(f.printer->get("PRow").asNumber(), 0);  // a method read like a property
  Value width = f.printer->get("FontWidth");
  ASSERT_TRUE(width.isArray());
  EXPECT_EQ(*width.asArray(), (Array{Value(1), Value(10)}));
  EXPECT_THROW(f.send("Explode"), RuntimeError);
  EXPECT_THROW(f.printer->get("Nada"), RuntimeError);
  EXPECT_THROW(f.printer->set("CharWidth", Value(5)), RuntimeError);  // read only
}

TEST(PrinterObject, EmptyPositionsOfSetFontKeepTheCurrentValue) {
  Fixture f;
  Value nil;
  f.send("SetFONT", {Value("ARIAL"), Value(9), nil, Value(800), Value(true), Value(true), Value(255)});
  // Gives just the width and the character set; the checks below find the face, size, weight and
  // styles of the first call still in force.
  f.send("SetFont", {nil, nil, Value(17), nil, nil, nil, Value(0)});
  const auto& spec = f.rec.surface->font().spec;
  EXPECT_EQ(f.printer->get("FontName").asText(), "Liberation Sans");
  EXPECT_EQ(spec.points, 9);
  EXPECT_EQ(spec.weight, 800);
  EXPECT_TRUE(spec.underline && spec.italic);
  EXPECT_EQ(spec.charset, 0);
  // At 600 dots to the inch a width of 1/17 is 35.29, cut to 35; the array {3, 20} further down
  // gives 3 * 600 / 20 = 90.
  EXPECT_EQ(f.num("CharWidth"), 35);
  f.send("SetFont", {nil, nil, Value::array({Value(3), Value(20)})});
  EXPECT_EQ(f.num("CharWidth"), 90);
  f.send("SetFONT", {nil, nil, nil, Value(0), nil, Value(false)});
  EXPECT_EQ(f.rec.surface->font().spec.weight, 400);
}

TEST(PrinterObject, TagActionsWorkAsWritten) {
  Fixture f;
  // "oPrinter:lineheight := INT(oPrinter:PixelsPerInchY / 4)"
  f.printer->set("lineheight", Value(static_cast<int>(f.num("PixelsPerInchY") / 4)));
  EXPECT_EQ(f.num("LineHeight"), 150);
  // "[SOB]": textAtFont(Nil, PosY - lineHeight * 0.05, '', Nil, SetFont(, fontPointSize / 2))
  f.printer->set("LineHeight", Value(100));
  f.send("SetPRC", {Value(3), Value(2)});
  // Worked out before SetFont runs, in the order in which the tag action evaluates its arguments.
  double y = f.num("PosY") - f.num("lineHeight") * 0.05;
  Value setFont = f.send("SetFont", {Value(), Value(f.num("fontPointSize") / 2)});
  f.send("textAtFont", {Value(), Value(y), Value(""), Value(), setFont});
  // Row 3 at a line height of 100 is 300, less 100 * 0.05 = 5. Column 2 at 60 dots a character
  // gives the 120 below.
  EXPECT_EQ(f.num("PosY"), 295);
  EXPECT_EQ(f.num("PosX"), 120);
  EXPECT_EQ(f.num("FontPointSize"), 6);
  // Colour, text and a box with empty positions counting as 0.
  f.send("SetColor", {Value(8716288)});
  f.send("TextOut", {Value("Total")});
  f.send("BOX", {Value(10), Value(), Value(4940.7), Value(200)});
  f.send("FillRect", {Value(1), Value(2), Value(3), Value(4)});
  auto& marks = f.rec.recorder->marks;
  ASSERT_GE(marks.size(), 4u);
  // Index 1, because the steps before "Total" have already left a mark.
  const auto& text = marks[1];
  EXPECT_EQ(text.text, "Total");
  EXPECT_EQ(text.colour, 8716288u);
  EXPECT_EQ(marks[2].y, 0);
  EXPECT_EQ(marks[2].x2, 4940);
  EXPECT_EQ(marks[3].colour, 0u);  // FillRect is black by default
  EXPECT_EQ(f.send("GetTextWidth", {Value("abc")}).asNumber(), 3 * f.num("CharWidth"));
}

TEST(PrinterObject, PicturesThatCannotLoadAnswerFalse) {
  Fixture f;
  Value rect = Value::array({Value(0), Value(0), Value(10), Value(10)});
  EXPECT_FALSE(f.send("DrawBitmap", {Value("/nonexistent/logo.bmp"), rect}).asBool());
  // The file is missing here as well, but the rectangle is tested first, so this throws where the
  // call above answers .F.
  EXPECT_THROW(f.send("DrawBitmap", {Value("/nonexistent/logo.bmp"), Value(3)}), RuntimeError);
  EXPECT_TRUE(f.send("Destroy").asBool());
  EXPECT_TRUE(f.rec.recorder->abandoned);  // nothing was drawn
}

}  // namespace
}  // namespace tavro
