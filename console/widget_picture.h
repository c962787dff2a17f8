// Pictures of field entries and browser columns: an optional function part ("@!" turns
// every letter to upper case) and an optional template whose positions say what each
// character may hold (9 # digits, A letters, N letters and digits, X anything,
// ! anything in upper case); other template characters are literals.
#pragma once

#include <string>
#include <string_view>

namespace tavro::console {

class Picture {
 public:
  Picture() = default;
  explicit Picture(std::string_view text);

  bool empty() const { return !upper_ && mask_.empty(); }
  const std::string& mask() const { return mask_; }
  // Whether the template position can be edited (every position without a template).
  bool editable(size_t pos) const;
  // The byte that a typed key puts at `pos`, or 0 when the position refuses it.
  unsigned char accept(size_t pos, int key, bool numeric) const;

  // A text as shown: cut or padded to the template, literals in place, upper case
  // where asked.
  std::string text(std::string_view value) const;
  // A number as shown: right-aligned in the template's width with its decimals
  // (10 wide without a template), asterisks when it does not fit.
  std::string number(double value) const;

 private:
  bool upper_ = false;
  std::string mask_;
};

}  // namespace tavro::console
