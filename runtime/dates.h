// Dates as day numbers (Julian days, 0 the empty date) and their text form in the
// current date format.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tavro::dates {

// The current format: "d", "m" and "y" runs give the places of day, month and year
// ("dd/mm/yy", "mm/dd/yyyy"); other characters are separators.
void setFormat(std::string_view pattern);
const std::string& format();
// Two-digit years fall in epoch .. epoch + 99.
void setEpoch(int year);
int epoch();

// A valid calendar date as a day number; 0 for an impossible one.
long fromYmd(int year, int month, int day);
struct Ymd {
  int year = 0, month = 0, day = 0;
};
Ymd toYmd(long dayNumber);

// Text in the current format to a day number: 0 for a blank or impossible date.
long fromText(std::string_view text);
// A day number as text in the current format; blanks in place of digits for 0.
std::string toText(long dayNumber);

long daysBetween(long from, long to);

// Today's day number from the clock; tests fix the clock (nullptr: the system clock).
long today();
void setClock(std::function<long()> clock);

}  // namespace tavro::dates
