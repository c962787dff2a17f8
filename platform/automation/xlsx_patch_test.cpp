/*
 * Feeds SheetXmlPatch a small sheet in pieces of several sizes and compares the joined output with
 * the expected XML, then checks that a sheet without cell data is refused.
 */
#include "platform/automation/xlsx_patch.h"

#include <gtest/gtest.h>

#include "platform/automation/refusal.h"

namespace tavro::automation {
namespace {

// B1 holds the stale result as escaped text, which must survive; only the real markup after the
// two formulas may go.
constexpr const char* kSheet =
    "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><f>SUM(B1:B2)</f><v>0</v></c>"
    "<c r=\"B1\" t=\"inlineStr\"><is><t>&lt;/f&gt;&lt;v&gt;0&lt;/v&gt;</t></is></c></row>"
    "<row r=\"2\"><c r=\"A2\"><f>1+2</f><v>0</v></c></row></sheetData>"
    "<pageMargins left=\"0\" right=\"0\" top=\"0\" bottom=\"0\" header=\"0\" footer=\"0\"/>"
    "<pageSetup paperSize=\"9\"/></worksheet>";

constexpr const char* kPatched =
    "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><f>SUM(B1:B2)</f></c>"
    "<c r=\"B1\" t=\"inlineStr\"><is><t>&lt;/f&gt;&lt;v&gt;0&lt;/v&gt;</t></is></c></row>"
    "<row r=\"2\"><c r=\"A2\"><f>1+2</f></c></row></sheetData>"
    "<mergeCells count=\"2\"><mergeCell ref=\"A1:XFD1048576\"/><mergeCell ref=\"B3:C4\"/></mergeCells>"
    "<pageMargins left=\"0\" right=\"0\" top=\"0\" bottom=\"0\" header=\"0\" footer=\"0\"/>"
    "<pageSetup draft=\"1\" paperSize=\"9\"/></worksheet>";

// Whatever pieces the inflated sheet comes in, the patch is the same.
TEST(SheetXmlPatch, GivesTheSamePatchForPiecesOfAnySize) {
  SheetPatch patch;
  patch.draft = true;
  patch.formulas = true;
  // An area is given as top, left, bottom, right, so {3, 2, 4, 3} becomes B3:C4. The first one
  // covers the whole sheet.
  patch.merges = {{1, 1, kMaxRow, kMaxColumn}, {3, 2, 4, 3}};
  const std::string xml = kSheet;
  // The patterns are 12 bytes long, so 11, 12 and 13 cut around that length, single bytes cut
  // everywhere, and 4096 gives the sheet whole.
  for (std::size_t piece : {1u, 2u, 5u, 11u, 12u, 13u, 64u, 4096u}) {
    SheetXmlPatch edit(patch);
    std::string out;
    for (std::size_t at = 0; at < xml.size(); at += piece) edit.feed(std::string_view(xml).substr(at, piece), out);
    edit.finish(out);
    EXPECT_EQ(out, kPatched) << "pieces of " << piece;
  }
}

TEST(SheetXmlPatch, RefusesASheetWithoutCellData) {
  SheetPatch patch;
  SheetXmlPatch edit(patch);
  std::string out;
  // The text stops inside the tag, so feed never sees an end of the cell data and finish has to
  // throw.
  edit.feed("<worksheet><sheetDat", out);
  EXPECT_THROW(edit.finish(out), Refusal);
}

}  // namespace
}  // namespace tavro::automation
