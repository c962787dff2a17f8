// Positioned writes of the demonstration pages: texts kept in the source as UTF-8 and
// written in code page 850, each at a row and column of the printer channel.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace tavro::demo {

// Code page 850 bytes of a UTF-8 source text.
std::string cp(std::string_view utf8);

class PageWriter {
 public:
  explicit PageWriter(console::Console& con) : con_(con) {}
  // A UTF-8 text at (row, col).
  void at(int row, int col, std::string_view utf8) { raw(row, col, cp(utf8)); }
  // Code page 850 bytes at (row, col).
  void raw(int row, int col, std::string_view bytes) { con_.say(row, col, bytes); }
  // One character at the channel's current row and column.
  void here(unsigned char byte) {
    char c = static_cast<char>(byte);
    raw(con_.printer().row(), con_.printer().col(), std::string_view(&c, 1));
  }
  // A title at column int((80 - length) / 2), between its tags.
  void centred(int row, std::string_view before, std::string_view title, std::string_view after);
  void eject() { (void)con_.printer().eject(); }

 private:
  console::Console& con_;
};

}  // namespace tavro::demo
