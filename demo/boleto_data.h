// The boleto sample: its data and the numbers derived from it (due-date factor, amount
// field, digit line, free field, barcode number). The check digits are fixed sample
// values, not computed.
#pragma once

#include <string>
#include <string_view>

namespace tavro::demo {

// Days from 07/10/1997 to the due date, both read in the current date format.
long dueDateFactor(std::string_view dueDate);
// The amount without "," and ".", padded on the left with "0" to 10 digits.
std::string amountField(std::string_view amount);
// Lays a text into a picture of digit places ('9') and literal characters: the text
// fills the places from the left, literals take none of it, places left over become
// blanks, characters beyond the last place are dropped.
std::string layIntoPicture(std::string_view text, std::string_view picture);

inline constexpr std::string_view kBankCode = "999";  // a bank that does not exist

struct Boleto {
  std::string dueDate;    // VVCOMPA
  std::string amount;     // VVALTOT
  long factor = 0;        // NVENC
  std::string factorText; // CVENC
  std::string amountText; // CVALOR
  std::string digitLine;  // CLINHA
  std::string freeField;  // CCALIVRE
  std::string barcode;    // CBARRAS, VCODB
};

// Derives everything from the due date and the amount; the other pieces are the sample's.
Boleto makeBoleto(std::string_view dueDate, std::string_view amount);

}  // namespace tavro::demo
