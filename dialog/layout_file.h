// The dialog's layout file LAYOUT.CFG: KEY=VALUE lines for its position, colour and
// shadow. Read as literal text: nothing of it is ever evaluated.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/outcome/outcome.h"
#include "runtime/value.h"

namespace tavro::dialog {

inline constexpr const char* kLayoutFile = "LAYOUT.CFG";

// What the file sets; a key it does not set stays empty. Values are as the file gives
// them: ".T."/".F." at the start make a logical, anything else is text.
struct Layout {
  std::optional<Value> movx;    // NMOVX, the column offset
  std::optional<Value> movy;    // NMOVY, the row offset
  std::optional<Value> colour;  // CCORJ
  std::optional<Value> shadow;  // LSOMBRA
};

// Lines end at LF (a CR before it goes) and wrap after 79 characters; blanks at both
// ends go; the key is before the first "=", compared without letter case and blanks;
// unknown keys are ignored; the last line for a key wins.
class LayoutParser {
 public:
  // The next bytes of the file, in pieces of any size: a line cut between two pieces
  // is applied only once it is whole.
  void feed(std::string_view bytes);
  // What the whole file set, its last line included.
  Layout finish();

 private:
  void apply(std::string_view line);
  void endLine();

  Layout layout_;
  std::string line_;  // the line read so far, never much longer than one wrapped piece
};

Layout parseLayout(std::string_view bytes);

// The whole file, read in bounded pieces; a read error is a failure, not a shorter file.
Outcome<Layout> readLayout(std::string_view path);

// An offset value as a number: the leading number of a text, 0 otherwise.
double layoutNumber(const Value& v);

}  // namespace tavro::dialog
