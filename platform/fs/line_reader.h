// Reads a file line by line where only CR LF ends a line.
#pragma once

#include <string>
#include <string_view>

#include "platform/fs/file.h"
#include "platform/outcome/outcome.h"

namespace tavro::fs {

class LineReader {
 public:
  Status open(std::string_view path);

  // The next CR LF-ended line without its CR LF; a lone CR or LF stays inside.
  // False at the end of the file or on a read error (see status()).
  bool next(std::string& line);
  // What follows the last CR LF, valid once next() has returned false.
  const std::string& rest() const { return rest_; }
  const Status& status() const { return status_; }

 private:
  bool fill();

  File file_;
  std::string buffer_;
  std::size_t pos_ = 0;
  bool atEnd_ = false;
  bool finished_ = true;
  std::string rest_;
  Status status_;
};

}  // namespace tavro::fs
