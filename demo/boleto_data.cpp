/*
 * Turns a due date and an amount into the texts printed on the boleto. makeBoleto first derives
 * the factor and amount fields, then joins them with fixed sample pieces twice: punctuated and
 * spaced for the digit line, unbroken for the barcode.
 */
#include "demo/boleto_data.h"

#include "runtime/dates.h"
#include "runtime/text.h"

namespace tavro::demo {

// With day-first dates, 04/08/2009 gives 4319.
long dueDateFactor(std::string_view dueDate) {
  return dates::daysBetween(dates::fromText("07/10/1997"), dates::fromText(dueDate));
}

// "44,96" becomes "0000004496"; an amount of more than 10 digits keeps its full length.
std::string amountField(std::string_view amount) {
  std::string digits;
  for (char c : amount)
    if (c != ',' && c != '.') digits += c;
  if (digits.size() < 10) digits.insert(0, 10 - digits.size(), '0');
  return digits;
}

std::string layIntoPicture(std::string_view text, std::string_view picture) {
  std::string out;
  std::size_t next = 0;
  for (char place : picture) {
    if (place != '9') {
      out += place;
    } else {
      // "9999143190" in "99999.99999" gives "99991.43190".
      out += next < text.size() ? text[next] : ' ';
      ++next;
    }
  }
  return out;
}

Boleto makeBoleto(std::string_view dueDate, std::string_view amount) {
  const std::string currency = "9", generalCheck = "0";
  Boleto b;
  b.dueDate = dueDate;
  b.amount = amount;
  b.factor = dueDateFactor(dueDate);
  b.factorText = text::str(static_cast<double>(b.factor), 4);
  b.amountText = amountField(amount);
  const std::string groups[] = {
      layIntoPicture(std::string(kBankCode) + currency + "14319" + "0", "99999.99999"),
      layIntoPicture(std::string("0000044972") + "0", "99999.999999"),
      layIntoPicture(std::string("135680002") + "0", "99999.999999"),
      generalCheck,
      b.factorText + b.amountText,
  };
  for (const std::string& g : groups) b.digitLine += (b.digitLine.empty() ? "" : " ") + g;
  b.freeField = std::string("1234567") + "123" + "1" + "456" + "2" + "123456789" + "1";
  // 3 + 1 + 1 + 4 + 10 + 25 = 44 characters, provided the factor takes four and the amount ten.
  b.barcode = std::string(kBankCode) + currency + generalCheck + b.factorText + b.amountText + b.freeField;
  return b;
}

}  // namespace tavro::demo
