// The PDFs of the seed reports and of the markup table, byte for byte: each printed on
// the built-in printer and its checksum held against the list below, so that a change
// meant to be invisible shows every byte it moves. A deliberate change of the output
// writes its new checksums here, with the reason in the commit.
#include <gmock/gmock.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "engine/function_tags/function_tags.h"
#include "engine/tags/tag_table.h"
#include "print_support.h"

namespace tavro::engine {
namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// FNV-1a, 64 bits, with the length: enough to see a moved byte.
std::string checksum(const std::string& bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  std::ostringstream out;
  out << std::hex << h << '/' << std::dec << bytes.size();
  return out.str();
}

const std::string kConfig = "TAVRO.CFG[10CPI][1COPIAS]";

// Every row of the markup table on a line of its own, then all of them in turn on long
// lines that run into their continuation half.
std::string markupReport(bool lower) {
  const TagTable tags = TagTable::build("255");
  std::string report, run;
  for (int i = 1; i <= tags.size(); ++i) {
    std::string tag = tags.row(i).tag;
    if (tag.starts_with("[*") || tag == "\\page ") continue;  // prefixes only; the page tag below
    if (lower)
      for (char& c : tag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    report += tag + "Linha " + std::to_string(i) + " da tabela[\\B][\\I][\\U][L][COLOR:N][10CPI]\r\n";
    run += tag + "x" + std::to_string(i) + " ";
  }
  report += run + "\r\n" + run.substr(run.size() / 2) + "\r\n\\page Fim\r\n";
  return report + kConfig;
}

// The benchmark's pages, small: plain rows, and rows with styles, pitches, colour, a box
// and an EAN-13 barcode.
std::string benchReport(bool tagged, int pages) {
  const std::string body(72, 'x');
  const char* tags[] = {"[B]", "[\\B]", "[12CPI]", "[10CPI]", "[COLOR:B]", "[COLOR:N]", "[I]", "[\\I]"};
  std::string out;
  for (int p = 0; p < pages; ++p) {
    for (int r = 0; r < 60; ++r) {
      std::string line = "Linha " + std::to_string(r % 10) + " " + body;
      line.resize(80, '.');
      if (tagged) {
        const int t = (r * 2) % 8;
        line = tags[t] + line.substr(0, 30) + tags[t + 1] + line.substr(30, 30) + tags[(t + 4) % 8] + line.substr(60);
        if (r == 0) line = "[*BOX(100,100,4800,6800)][*CB(\"789136043123\",{300,6500},\"EAN13\")]" + line;
      }
      out += line + (r == 59 ? "\x0C\r" : "") + "\r\n";
    }
  }
  return out + kConfig;
}

std::string longLines() {
  std::string out;
  for (int row = 1; row < 70; ++row)
    out += (row % 7 == 0 ? "[B]" + std::string(260, 'C') + "[\\B]DDDD" : "L" + std::to_string(row)) + "\r\n";
  out += std::string(254, 'A') + std::string(46, 'B') + "\r\n[C]Centro\r\n[R]Direita\r\n";
  return out + "TAVRO.CFG[PAISAGEM][30CPI][A3][1COPIAS]";
}

// A tag with arguments of the wrong kind asks what to do; the seed reports hold such
// tags, and Default goes on printing.
class DefaultEveryTime : public ErrorPresenter {
 public:
  int choose(const std::vector<std::string>&, const std::vector<std::string>& buttons) override {
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i] == "Default") return static_cast<int>(i) + 1;
    return kEndOfInput;
  }
};

class Checksums : public testing::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    registerDrawingRoutines();
    setErrorPresenter(&presenter);
  }
  void TearDown() override {
    setErrorPresenter(nullptr);
    PrintTest::TearDown();
  }
  DefaultEveryTime presenter;
  // The PDF printed for `report` ("" when none).
  std::string print(const std::string& report) {
    for (const auto& old : files(".pdf")) std::filesystem::remove(folder.path() + "/" + old);
    write("REL.TTM", report);
    EXPECT_EQ(IMP_TXT(Value("REL.TTM"), Value("/P:PDF"), Value(4), Value("/10CPI")), PrintEnd::Printed);
    auto pdfs = files(".pdf");
    return pdfs.empty() ? "" : readAll(folder.path() + "/" + pdfs[0]);
  }
};

TEST_F(Checksums, EveryPdfIsTheSameByteForByte) {
  std::map<std::string, std::string> reports;
  const std::string corpus = std::string(TAVRO_SOURCE_DIR) + "/tests/fuzz/corpus/";
  for (const char* kind : {"report", "function_tag"})
    for (const auto& e : std::filesystem::directory_iterator(corpus + kind)) {
      std::string bytes = readAll(e.path());
      if (std::string(kind) == "function_tag") bytes = "Antes " + bytes + " depois\r\nTexto\r\n" + kConfig;
      reports[std::string(kind) + "/" + e.path().filename().string()] = bytes;
    }
  reports["markup"] = markupReport(false);
  reports["markup, lower case"] = markupReport(true);
  reports["plain pages"] = benchReport(false, 3);
  reports["tagged pages"] = benchReport(true, 3);
  reports["long lines, landscape A3"] = longLines();
  reports["margins and spacing"] =
      "[LS8]Oito\r\n[LS4]Quatro\r\n[SOB]2[\\SOB] [SUB]3[\\SUB]\r\n[TIMES]Times [ARIAL]Arial [VERDANA]Verdana\r\n"
      "[*FON('COURIER NEW',14)]Catorze[*CPI(12.5)]fra\x87\xC6o\r\nTAVRO.CFG[12CPI][3,2,5,5MARGEM][A4][1COPIAS]";

  const std::map<std::string, std::string> expected = {
      {"function_tag/barcode.txt", "9e5b171c9f5f30b5/7118"},
      {"function_tag/box.txt", "f7bcb35d5a671eb4/7170"},
      {"function_tag/font.txt", "9e5b171c9f5f30b5/7118"},
      {"function_tag/picture.txt", "201a4afb9d07d2b1/9192"},
      {"long lines, landscape A3", "41e550f38546ab44/15581"},
      {"margins and spacing", "ef83a2ae63484ad0/23201"},
      {"markup", "f2d3790f09758fda/83660"},
      {"markup, lower case", "18d605506177ab02/82473"},
      {"plain pages", "b1f60356f42b9e76/11614"},
      {"report/barcode.ttm", "1e3593501697ab3f/4451"},
      {"report/bytes.ttm", "a22bb9941797e189/9858"},
      {"report/drawing.ttm", "4502024c72ccf7e1/787"},
      {"report/long_form_feed.ttm", "8b25a765467af64e/5714"},
      {"report/merge.ttm", "a2b11f84aeae7d50/8635"},
      {"report/tags.ttm", "f7350c070ac86fad/15072"},
      {"tagged pages", "23bd9066351e9a4a/37026"},
  };
  for (const auto& [name, report] : reports) {
    SCOPED_TRACE(name);
    const std::string pdf = print(report);
    const auto want = expected.find(name);
    EXPECT_TRUE(want != expected.end() && want->second == checksum(pdf))
        << "{\"" << name << "\", \"" << checksum(pdf) << "\"},";
  }
}

}  // namespace
}  // namespace tavro::engine
