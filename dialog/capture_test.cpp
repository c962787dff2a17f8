// One report through both calls: what the file holds, what the entries receive, what
// is left behind.
#include <gtest/gtest.h>

#include <regex>

#include "console/field_list.h"
#include "console/keys.h"
#include "dialog/test_fixture.h"
#include "runtime/variables.h"

namespace tavro::dialog {
namespace {

using testing::shown;
using Capture = testing::DialogTest;

const std::string kReport = "[B]Linha[\\B]\r\n\r\n     x";

void writeReport() {
  writeAt(0, 0, "[B]Linha[\\B]");
  writeAt(2, 5, "x");
}

struct HandOffCase {
  const char* name;
  int destination;
  int mode;
  std::vector<std::string> printers;  // installed
  std::vector<Value> endArgs;         // from the second position
  std::string call;                   // "" for none
  std::string bytes;                  // the report at the call, or kept
  bool firstTwo = false;              // the end call's first argument is 2, not 0
};

const char* const kOpts = "{0,.F.,NIL,NIL,NIL,NIL,NIL,NIL,NIL}";

std::string row(const char* entry, const char* file, const char* rest, const char* opts = kOpts) {
  return std::string(entry) + "(\"" + file + "\"," + rest + "," + opts + ",NIL,NIL,NIL,25,80)";
}

class HandOffRow : public Capture, public ::testing::WithParamInterface<HandOffCase> {};

TEST_P(HandOffRow, ReachesTheEntryWithItsParameters) {
  const HandOffCase& c = GetParam();
  for (const std::string& p : c.printers) printers.add(p, "FILE:");
  const char* name = c.destination == 4 ? (c.mode == 5 ? "REL.TXL" : "REL.TTM") : "REL";
  EXPECT_EQ(shown(begin({Value(c.destination), Value(name), Value(), Value(c.mode)})),
            std::to_string(c.destination));
  writeReport();
  std::vector<Value> args = c.endArgs;
  args.insert(args.begin(), c.firstTwo ? Value(2) : Value(0));
  const Value result = RELATORIO(args);
  EXPECT_EQ(shown(result), std::to_string(c.destination));

  if (!c.call.empty()) {
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].joined(), c.call);
    EXPECT_EQ(calls[0].fileBytes, c.bytes);
  } else {
    EXPECT_TRUE(calls.empty());
    const std::string file = c.destination == 4 ? name : "TEMP/REL.TTM";
    EXPECT_EQ(read(file), c.bytes);
  }
  bool named = false;
  for (const auto& f : snap->frames) named = named || f.text(8, 25, 41) == "IMPRESSORA: Laser";
  EXPECT_EQ(named, c.destination == 3 && c.endArgs.size() > 1 && !c.endArgs[1].isEmpty());
  EXPECT_FALSE(c.destination != 3 && snap->anyFrameHas("IMPRESSORA: "));
  EXPECT_EQ(var("NMODO"), "\"" + std::to_string(c.mode) + "\"");
  EXPECT_EQ(listing().find("TELA"), std::string::npos);
  EXPECT_EQ(con().device(), console::Device::Screen);
  EXPECT_FALSE(con().printer().isOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Table, HandOffRow,
    ::testing::Values(
        HandOffCase{"screen_spreadsheet", 1, 5, {"PDF"}, {}, row("TAVROXL", "TEMP\\REL.TXL", "NIL,NIL,NIL"), kReport},
        HandOffCase{"screen_mode3_pdf_viewer", 1, 3, {"Laser", "PDF"}, {},
                    row("TAVRO", "TEMP\\REL.TTM", "NIL,NIL,NIL"), kReport},
        HandOffCase{"screen_pdf_printer", 1, 4, {"Laser", "Office pdf writer", "PDF"}, {Value(), Value(), Value(12)},
                    row("TAVRO", "TEMP\\REL.TTM", "\"/P:Office pdf writer\",4,\"12\"",
                        "{0,.F.,NIL,12,NIL,NIL,NIL,NIL,NIL}"),
                    kReport},
        HandOffCase{"screen_no_pdf_viewer", 1, 2, {"Laser"}, {}, row("TAVRO", "TEMP\\REL.TTM", "NIL,NIL,NIL"),
                    kReport},
        HandOffCase{"default_spreadsheet", 2, 5, {}, {}, row("TAVROXL", "TEMP\\REL.TXL", "\"/p\",1,\"10\""),
                    kReport + "\r\nTAVRO.CFG[10CPI][1COPIAS]"},
        HandOffCase{"default_landscape", 2, 4, {}, {Value(true)},
                    row("TAVRO", "TEMP\\REL.TTM", "\"/p\",1,\"10\"", "{0,.T.,NIL,NIL,NIL,NIL,NIL,NIL,NIL}"),
                    kReport + "\r\nTAVRO.CFG[PAISAGEM][10CPI][1COPIAS]"},
        HandOffCase{"other_spreadsheet", 3, 5, {}, {Value(), Value("Laser")},
                    row("TAVROXL", "REL.TTM", "\"/P:Laser\",5,\"10\"",
                        "{0,.F.,\"Laser\",NIL,NIL,NIL,NIL,NIL,NIL}"),
                    kReport + "\r\nTAVRO.CFG[10CPI][1COPIAS]"},
        HandOffCase{"other_unnamed", 3, 2, {},
                    {Value(), Value(), Value("12"), Value("5,5,10,10"), Value(4), Value(), Value("A4")},
                    row("TAVRO", "REL.TTM", "\"/P:\",2,\"12\"",
                        "{0,.F.,NIL,\"12\",\"5,5,10,10\",4,NIL,\"A4\",NIL}"),
                    kReport + "\r\nTAVRO.CFG[12CPI][5,5,10,10MARGEM][4TINTA][A4][1COPIAS]"},
        HandOffCase{"file_spreadsheet", 4, 5, {}, {Value(), Value(), Value(12)},
                    row("TAVROXL", "REL.TXL", "\"/A\",5,\"12\"", "{0,.F.,NIL,12,NIL,NIL,NIL,NIL,NIL}"), kReport},
        HandOffCase{"file_kept", 4, 4, {}, {Value(true)}, "", kReport},
        HandOffCase{"outside_one_to_four", 7, 4, {}, {}, "", kReport},
        HandOffCase{"end_without_pitch_default", 2, 4, {}, {},
                    row("TAVRO", "TEMP\\REL.TTM", "\"/p\",1,NIL", "{2,NIL,NIL,NIL,NIL,NIL,NIL,NIL,NIL}"),
                    kReport + "\r\nTAVRO.CFG[1COPIAS]", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavro::dialog
