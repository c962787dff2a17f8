/*
 * Holds a barcode as rows of dark runs measured in half modules, built from strings of '1' and
 * other characters, and draws it by handing each run to a sink as a rectangle. A failed symbol
 * carries a reason and message instead, and draw returns that reason.
 */
#include "platform/barcode/symbol.h"

#include <algorithm>
#include <utility>

namespace tavro::barcode {

Symbol Symbol::failed(EncodeFailure why, std::string message) {
  Symbol s;
  // A failed symbol never carries None, which draw returns for success.
  s.failure_ = why == EncodeFailure::None ? EncodeFailure::NotEncodable : why;
  s.message_ = std::move(message);
  return s;
}

Symbol::Symbol(std::vector<Row> rows, int widthHalves, std::string code)
    : rows_(std::move(rows)), widthHalves_(widthHalves), code_(std::move(code)) {}

Symbol Symbol::fromModules(const std::vector<std::string>& modules, std::string code) {
  std::vector<Row> rows;
  size_t width = 0;
  for (const std::string& line : modules) {
    Row row;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] != '1') continue;
      // Neighbouring '1's grow one run: "1101" gives runs {0, 4} and {6, 2} and a width of 8.
      if (i > 0 && line[i - 1] == '1')
        row.back().length += 2;
      else
        row.push_back({static_cast<int>(2 * i), 2});
    }
    rows.push_back(std::move(row));
    width = std::max(width, line.size());
  }
  return Symbol(std::move(rows), static_cast<int>(2 * width), std::move(code));
}

EncodeFailure Symbol::draw(const RunSink& sink, double x, double y, double moduleWidth,
                           double rowHeight) const {
  if (!ok()) return failure_;
  for (size_t r = 0; r < rows_.size(); ++r) {
    const double top = y + static_cast<double>(r) * rowHeight;
    // Halves become modules here: start 6 with a module width of 3 lies 9 to the right of x.
    for (const Run& run : rows_[r])
      sink(x + (run.start / 2.0) * moduleWidth, top, (run.length / 2.0) * moduleWidth, rowHeight);
  }
  return EncodeFailure::None;
}

}  // namespace tavro::barcode
