// What the printer chooser asks the user through: a choice box, a pick list and a field
// entry. Tests script the answers; the program gets the console's shared widgets.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tavro::frontend {

class ChooserDialogs {
 public:
  static constexpr int kEndOfInput = -1;
  virtual ~ChooserDialogs() = default;
  // The button number, 0 for Esc, kEndOfInput when no more keys will come.
  virtual int choose(const std::string& message, const std::vector<std::string>& buttons) = 0;
  // A pick list in the rectangle starting on item `start`: the item number, 0 for Esc,
  // kEndOfInput when no more keys will come.
  virtual int pick(int top, int left, int bottom, int right,
                   const std::vector<std::string>& items, int start) = 0;
  // Edits `value` at (row, col), as wide as the value; false when ended with Esc (also
  // when no more keys will come), the value then unchanged.
  virtual bool enter(int row, int col, std::string& value) = 0;
};

// The console's widgets: choice box, pick list and field entry.
std::unique_ptr<ChooserDialogs> consoleDialogs();

}  // namespace tavro::frontend
