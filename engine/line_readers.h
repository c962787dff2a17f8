// Line readers over byte streams. Files of any size pass through them one line at a
// time.
#pragma once

#include <istream>
#include <string>

namespace tavro::engine {

// Lines ended by the pair CR LF only; a lone CR or LF stays inside the line.
class CrLfLineReader {
 public:
  explicit CrLfLineReader(std::istream& in) : in_(in) {}
  // True with the next line (without its CR LF). False at the end, with `line` holding
  // what followed the last CR LF: the unterminated last line, empty when there is none.
  bool next(std::string& line);

 private:
  std::istream& in_;
};

// The fallback reader: CR LF or LF CR ends a line, except between double quotes (each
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
