// For tests: the application object over fakes (printers, converter, print jobs,
// preview), and short ways to reach members.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/automation/application.h"
#include "runtime/value.h"
#include "spreadsheet/excel_object.h"

namespace tavro::spreadsheet::testing {

// Serves a public list that a test may replace. The first entry is the default printer, and an
// empty list gives an empty default name.
class FakePrinters : public printing::Printers {
 public:
  std::vector<printing::PrinterEntry> list{{"capture", "ipp://localhost/printers/capture"}, {"lpt", "LPT1:"}};
  std::vector<std::string> names() override {
    std::vector<std::string> n;
    for (auto& e : list) n.push_back(e.name);
    return n;
  }
  std::vector<printing::PrinterEntry> details() override { return list; }
  std::string defaultName() override { return list.empty() ? "" : list.front().name; }
};

// Writes `output` as the PDF (`csv` as the computed cells, refused while empty), or
// fails with `failure` when that is set.
class FakeConverter : public automation::PdfConverter {
 public:
  std::string output = "%PDF-1.4\n%%EOF\n";
  std::string csv;
  std::string failure;
  std::vector<std::string> workbooks;
  Status convertToText(const std::string& workbook, const std::string& outDir, const std::string&,
                       std::string& made) override {
    // Recorded before the outcome is decided, so refused attempts are counted as well.
    workbooks.push_back(workbook);
    // The refusal text here is fixed; the content of `failure` is reported only by convert.
    if (!failure.empty() || csv.empty()) return Error::refused("sem rec\xA0lculo");
    made = outDir + "/book.csv";
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is used.
    std::ofstream(made) << csv;
    return {};
  }
  Status convert(const std::string& workbook, const std::string& outDir, const std::string&,
                 std::string& pdf) override {
    workbooks.push_back(workbook);
    // On failure `pdf` is left untouched and no file is written.
    if (!failure.empty()) return Error::refused(failure);
    pdf = outDir + "/book.pdf";
    std::ofstream(pdf) << output;
    return {};
  }
};

// One submitted print job, with the document's bytes copied out so that they can be checked after
// the descriptor is closed.
struct SentJob {
  std::string printer;
  printing::DocumentOptions job;
  std::string bytes;
};

// Collects what the application sends out. The closures made by services() capture `this`, so the
// object must stay in place and outlive the application using them.
struct Fakes {
  std::shared_ptr<FakePrinters> printers = std::make_shared<FakePrinters>();
  std::shared_ptr<FakeConverter> converter = std::make_shared<FakeConverter>();
  std::vector<SentJob> sent;
  // Bare pointers, usable only while the previewed sheets still exist.
  std::vector<const automation::Sheet*> previewed;
  automation::ComputedTexts computed;  // what the last preview was given

  automation::Services services() {
    automation::Services s;
    s.printers = printers;
    s.converter = converter;
    s.submit = [this](const std::string& printer, int fd, const printing::DocumentOptions& job) {
      SentJob j{printer, job, {}};
      char buf[4096];
      // pread takes an explicit offset, the count of bytes gathered so far, and leaves the
      // descriptor's own position alone. With 5000 bytes it reads 4096 at 0, then 904 at 4096,
      // then gets 0 and stops; an error, being negative, also ends the loop.
      for (ssize_t n; (n = ::pread(fd, buf, sizeof buf, static_cast<off_t>(j.bytes.size()))) > 0;)
        j.bytes.append(buf, static_cast<std::size_t>(n));
      sent.push_back(j);
      // A default delivery stands for success, so submitting never fails in these tests.
      return Outcome<printing::Delivery>(printing::Delivery{});
    };
    s.preview = [this](const automation::Sheet& sheet, const automation::ComputedTexts& texts) {
      previewed.push_back(&sheet);
      computed = texts;
    };
    return s;
  }
};

// o:name(args...) / o:name / o:name := v
inline Value call(const Value& o, const std::string& name, std::vector<Value> args = {}) {
  // `args` is the function's own copy, so whatever the call does to it stays hidden from the test.
  return o.asObject()->call(name, args);
}
inline Value get(const Value& o, const std::string& name) { return o.asObject()->get(name); }
inline void set(const Value& o, const std::string& name, const Value& v) { o.asObject()->set(name, v); }

// A new application with one new workbook; gives its active sheet.
inline Value newSheet(Value& app, automation::Services services) {
  app = Value(createExcelApplication(std::move(services)));
  // The workbook has to be added first, as the active sheet fetched next belongs to it.
  call(get(app, "Workbooks"), "Add");
  return get(app, "ActiveSheet");
}

inline Value cell(const Value& sheet, int row, int col) { return call(sheet, "Cells", {Value(row), Value(col)}); }

}  // namespace tavro::spreadsheet::testing
