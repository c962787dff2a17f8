// The fallback line reader over a byte stream; files of any size pass through it one
// line at a time. Lines ended by CR LF only are read by fs::LineReader.
#pragma once

#include <istream>
#include <string>

namespace tavro::engine {

// CR LF or LF CR ends a line, except between double quotes (each
// double quote toggles); a line longer than the limit continues as the next line.
class QuotedLineReader {
 public:
  static constexpr std::size_t kMaxLine = 4096;
  explicit QuotedLineReader(std::istream& in) : in_(in) {}
  // False once the input is exhausted; an unterminated last line still counts.
  bool next(std::string& line);

 private:
  std::istream& in_;
  bool quoted_ = false;
  bool cut_ = false;
};

}  // namespace tavro::engine
