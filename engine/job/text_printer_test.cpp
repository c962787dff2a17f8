/*
 * Drives the text printer with the real line loop and compares the exact bytes that reach a file.
 * Most tests go through print(), which sets up a fake printer table, pitch and output file, runs
 * the job and reads the file back. The spool test instead replaces the raw print service and looks
 * at what it is handed.
 */
#include "engine/job/text_printer.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/job/testing/job_fixture.h"
#include "platform/fs/testing/fixture.h"
#include "runtime/text.h"

namespace tavro::engine {
namespace {

// The PRN record a test printer has: escape codes with blanks around some of them.
class FakePrinterTable : public FieldAccess {
 public:
  // DRAFT needs its explicit length because the code contains a NUL. Literals such as "\x1B" "2"
  // are split because the hex escape would otherwise take in the digit or letter after it.
  std::map<std::string, std::string> fields = {
      {"DRAFT", std::string("\x1Bx\0 ", 4)}, {"CARTA", "\x1Bx1"},   {"CONDON", " \x0F "},
      {"CONDOFF", "\x12"},                   {"C10PP", "\x1BP"},    {"C12PP", " \x1BM  "},
      {"DWIDEON", "\x0E"},                   {"DWIDEOFF", "\x14"},  {"L6PP", "\x1B" "2"},
      {"L8PP", "\x1B" "0"},                  {"L12PP", "\x1B" "3"}, {"BOLDON", "\x1B" "E"},
      {"BOLDOFF", "\x1B" "F"},               {"ITALON", "\x1B" "4"}, {"ITALOFF", "\x1B" "5"},
      {"SUBSCRON", "\x1B-1"},                {"SUBSCROFF", "\x1B-0"}};
  std::optional<Value> read(std::string_view alias, std::string_view name) override {
    if (text::upper(alias) != "PRN") return std::nullopt;
    auto it = fields.find(text::upper(name));
    if (it == fields.end()) return std::nullopt;
    return Value(it->second);
  }
  bool hasAlias(std::string_view alias) override { return text::upper(alias) == "PRN"; }
};

class TextPrinterTest : public testing::JobTest {
 protected:
  std::string print(const std::vector<std::string>& lines, bool withTable = true, const std::string& pitch = "/10CPI") {
    FakePrinterTable table;
    // The table is a local registered by pointer, so it is taken out again below before print()
    // returns.
    setFieldAccess(withTable ? &table : nullptr);
    settings();
    // Must follow settings(), which sets the pitch variable from its own defaults.
    jobvar::set(jobvar::kPitch, normalisePitch(pitch));
    const std::string path = folder.path() + "/LPT.OUT";
    // The file has to be set before the job exists, since the constructor already writes the draft
    // code.
    EXPECT_TRUE(console::current().printer().setFile(path));
    TagTable tags = TagTable::build("255");
    {
      TextPrinterJob printing(tags, job);
      EXPECT_EQ(console::current().device(), console::Device::Printer);
      LineSource source = testing::sourceOf(lines);
      runLineLoop(source, tags, printing);
      EXPECT_TRUE(succeeded(printing.finish()));
    }
    setFieldAccess(nullptr);
    EXPECT_EQ(console::current().device(), console::Device::Screen);
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  fs::testing::TempFolder folder;
};

// The draft code goes out just as the field holds it, NUL and trailing blank included, whereas the
// tag codes are expected without the blanks around them.
const std::string kDraft("\x1Bx\0 ", 4);

TEST_F(TextPrinterTest, TagsBecomeCodesAndTextLandsInItsColumns) {
  // Codes take up columns: centred "Title" at 12 CPI belongs at (96 - 5) / 2 = 45, but four code
  // bytes have been counted, so 41 blanks follow. In the same way "z" at 17 CPI gets 120 - 1 - 4 =
  // 115. The leading CR LF comes from the advance to row 1 before the first line.
  struct Case {
    std::vector<std::string> lines;
    std::string bytes;
  } cases[] = {
      {{"[R]Total"}, "\r\n" + std::string(75, ' ') + "Total"},
      // the codes count in the column counter: the carriage moves on from there
      {{"[12CPI][C]Title"}, "\r\n\x12\x14\x1BM" + std::string(45 - 4, ' ') + "Title"},
      {{"abc[*BOX(10,100,4940,200)]def[B]ghi"}, "\r\nabcdef\x1B" "Eghi"},
      {{"[B]x[I]y[COLOR:R][LS8]"}, "\r\n\x1B" "Ex\x1B" "4y\x1B" "0"},  // no auto-close
      {{"a\x0C" "b", "c"}, "\r\na\x0C\r\r\nb\r\nc"},  // FF CR; each page starts on row 1
      {{"x", "", "[*]", "y"}, "\r\nx\r\n\r\ny"},
      {{"ab\x1D" "cd"}, "\r\nabcd"},
      {{"[17CPI][R]z"}, "\r\n\x1BP\x14\x0F" + std::string(119 - 4, ' ') + "z"},
      // after a form feed the continuation field holds the rest and what fits of its half
      {{std::string(9, 'a') + "\x0C" + std::string(244, 'b') + std::string(46, 'C')},
       "\r\n" + std::string(9, 'a') + "\x0C\r\r\n" + std::string(244, 'b') + std::string(6, 'C')},
      // a form feed in the continuation half of a row that goes on is only a byte
      {{std::string(254, 'A') + "B\x0C" "C", "d"}, "\r\n" + std::string(254, 'A') + "B\x0C" "C\r\nd"},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh console, variables and services, so no pitch or alignment
    // carries over.
    SetUp();
    EXPECT_EQ(print(c.lines), kDraft + c.bytes) << c.lines[0];
    TearDown();
  }
}

TEST_F(TextPrinterTest, OnlyAWholePitchWidensTheLine) {
  struct Case {
    const char* pitch;
    // The line width less the five letters of "Total": 96 - 5 = 91, 120 - 5 = 115, 160 - 5 = 155.
    // Fractional pitches match no width of their own and fall back to 80 - 5 = 75.
    int column;  // where [R]Total begins
  } cases[] = {{"/12CPI", 91}, {"/12.5CPI", 75}, {"/17CPI", 115}, {"/17.5CPI", 75},
               {"/20CPI", 155}, {"/20.5CPI", 75}, {"/10CPI", 75}};
  for (const auto& c : cases) {
    SetUp();
    EXPECT_EQ(print({"[R]Total"}, true, c.pitch), kDraft + "\r\n" + std::string(c.column, ' ') + "Total") << c.pitch;
    TearDown();
  }
}

TEST_F(TextPrinterTest, WithoutAPrinterTableOnlyTextGoesOut) {
  // No draft or bold code appears, yet alignment still works: "x" belongs at 80 - 1 = 79, and
  // "bold" already fills four columns, which leaves 75 blanks.
  EXPECT_EQ(print({"[B]bold[R]x"}, false), "\r\nbold" + std::string(75, ' ') + "x");
}

TEST_F(TextPrinterTest, ColumnCountFollowsThePitch) {
  const std::pair<double, int> cases[] = {{10, 80}, {5, 80},   {6, 80},    {12, 96},   {17, 120},
                                          {20, 160}, {0, 80}, {12.5, 80}, {17.5, 80}, {20.5, 80}};
  for (auto [pitch, columns] : cases) EXPECT_EQ(columnCount(pitch), columns) << pitch;
}

TEST_F(TextPrinterTest, ASpoolFileGoesAsOneRawJobAndStays) {
  std::vector<std::pair<std::string, std::string>> sent;
  bool fail = false;
  // Stands in for the raw print service, noting printer and path and refusing on demand; the
  // descriptor is ignored, as finish() closes it.
  job.printRaw = [&](const std::string& printer, int, const std::string& path) {
    sent.emplace_back(printer, path);
    return fail ? Status(Error::refused("recusado")) : Status();
  };
  settings();
  vars::declarePrivate("NOMEXXX", Value("capture"));
  // The "USB" in the name is what makes finish() treat the file as a spool file.
  const std::string spool = folder.path() + "/USB12.TTM";
  TagTable tags = TagTable::build("255");
  for (bool refused : {false, true}) {
    fail = refused;
    // Set anew for each pass, because finish() puts the channel back to its default.
    EXPECT_TRUE(console::current().printer().setFile(spool));
    TextPrinterJob printing(tags, job);
    LineSource source = testing::sourceOf({"x"});
    runLineLoop(source, tags, printing);
    // The service's refusal must come back as the result of finish(), and the file must remain in
    // both cases.
    EXPECT_EQ(printing.finish().ok(), !refused);
    EXPECT_TRUE(std::filesystem::exists(spool));
  }
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].first, "capture");
  EXPECT_EQ(sent[0].second, spool);
}

}  // namespace
}  // namespace tavro::engine
