// Text helpers with the system's rules. Texts are code page 850 bytes.
#pragma once

#include <string>
#include <string_view>

namespace tavro::text {

// The number the leading characters spell: blanks, tabs, CRs and LFs skipped, then an
// optional sign, digits and at most one decimal point; anything else first gives 0.
// Too many digits saturate at the largest finite double.
double numericValue(std::string_view s);
// A double as an int, saturating at the int range; NaN gives 0.
int toInt(double n);
long long toInt64(double n);

// Only blanks, tabs, CRs and LFs (the empty text too).
bool isBlank(std::string_view s);
// Trailing blanks only.
std::string trimEnd(std::string_view s);
// The same, as a view of s.
std::string_view withoutTrailingBlanks(std::string_view s);
// Leading blanks, tabs, CRs and LFs.
std::string trimStart(std::string_view s);
// Both of the above.
std::string allTrim(std::string_view s);

// The prefix test: `prefix` begins `s` (an empty prefix always passes); case counts.
bool beginsWith(std::string_view s, std::string_view prefix);

// "&" + a variable name is replaced by the value of a text variable of that name; one
// "." right after the name is dropped. A name that is no text variable stays as written.
std::string substituteMacros(std::string_view s);

std::string upper(std::string_view s);
// The text centred in a field of `width` fill characters (the odd one on the right),
// cut on the right when longer.
std::string centred(std::string_view s, int width, char fill = ' ');
std::string lower(std::string_view s);

// A number as decimal text without blanks or leading zeros ("12", "-3.5"): whole numbers
// have no decimals, others up to `maxDecimals` with trailing zeros removed.
std::string numberText(double n, int maxDecimals = 8);
// STR(n, width, decimals): right-aligned in `width`, rounded half away from zero;
// asterisks when it does not fit.
std::string str(double n, int width = 10, int decimals = 0);

}  // namespace tavro::text
