// Test support: the expected printer test report, kept readable in UTF-8 with marks for
// what a text file cannot show. Lines join with CR LF; "⟨FF⟩" is a form feed and CR,
// "⟨CR⟩" a bare CR, "⟨7F⟩" the byte 127, "⟨DATE⟩" today's date text, "⟨n⟩" n blanks and
// "⟨n:c⟩" n copies of c.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "platform/codepage/cp850.h"

namespace tavro::demo::testing {

inline std::string expandMarks(const std::string& utf8, const std::string& date) {
  const std::string open = "⟨", close = "⟩";
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::size_t at = utf8.find(open, i);
    if (at == std::string::npos) at = utf8.size();
    out += cp850::fromUtf8(utf8.substr(i, at - i));
    if (at == utf8.size()) break;
    std::size_t end = utf8.find(close, at);
    std::string mark = utf8.substr(at + open.size(), end - at - open.size());
    i = end + close.size();
    if (mark == "FF") out += "\f\r";
    else if (mark == "CR") out += "\r";
    else if (mark == "7F") out += '\x7F';
    else if (mark == "DATE") out += date;
    else if (auto colon = mark.find(':'); colon != std::string::npos)
      out.append(std::stoul(mark.substr(0, colon)), mark[colon + 1]);
    else out.append(std::stoul(mark), ' ');
  }
  return out;
}

inline std::string expectedPrinterTest(const std::string& date) {
  std::ifstream in(std::string(TAVRO_SOURCE_DIR) + "/tests/demo/expected_printer_test.txt");
  std::string line, out;
  bool first = true;
  while (std::getline(in, line)) {
    if (!first) out += "\r\n";
    first = false;
    out += expandMarks(line, date);
  }
  return out;
}

}  // namespace tavro::demo::testing
