// An encoded barcode: its dark runs, row by row, and the text it stands for.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tavro::barcode {

enum class EncodeFailure {
  None = 0,
  InvalidCharacter,  // a character outside the symbology's set
  WrongLength,       // too short, too long, or a length the symbology does not have
  WrongCheckDigit,   // a given check digit that is not the computed one
  NotEncodable,      // anything else the encoder refused
};

// A run of dark modules in half-module units, so that a wide element of 2.5 narrow
// ones lies on the grid exactly.
struct Run {
  int start = 0;
  int length = 0;
  bool operator==(const Run&) const = default;
};
using Row = std::vector<Run>;

// Called once per run: x, y, width and height on the caller's surface.
using RunSink = std::function<void(double x, double y, double width, double height)>;

class Symbol {
 public:
  // A symbol whose text could not be encoded: draws nothing, its code is empty.
  static Symbol failed(EncodeFailure why, std::string message);
  // Rows from the top; `widthHalves` is the symbol's width in half modules.
  Symbol(std::vector<Row> rows, int widthHalves, std::string code);
  // Rows of '1' (dark) and '0' (light) modules, one text per row.
  static Symbol fromModules(const std::vector<std::string>& rows, std::string code);

  bool ok() const { return failure_ == EncodeFailure::None; }
  EncodeFailure failure() const { return failure_; }
  const std::string& message() const { return message_; }

  // The text with the check digits and padding the symbol carries in its text form;
  // empty when the text could not be encoded.
  const std::string& code() const { return code_; }
  const std::vector<Row>& rows() const { return rows_; }
  double widthInModules() const { return widthHalves_ / 2.0; }

  // Calls `sink` for every run, rows from the top and runs from the left; a run at
  // module index i of row r lands at (x + i * moduleWidth, y + r * rowHeight).
  // A failed symbol calls nothing and returns its failure.
  EncodeFailure draw(const RunSink& sink, double x, double y, double moduleWidth, double rowHeight) const;

 private:
  Symbol() = default;
  std::vector<Row> rows_;
  int widthHalves_ = 0;
  std::string code_;
  EncodeFailure failure_ = EncodeFailure::None;
  std::string message_;
};

}  // namespace tavro::barcode
