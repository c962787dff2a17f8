/*
 * Turns a value and a format into the text a cell shows, and a local format into the one the file
 * stores. displayText picks the section for the value's sign, then sends it to general, dateText
 * or numberText. Formats are always read in local form, with "," for decimals and "." for groups;
 * the notation changes only the marks written out. Each scanner steps over quoted texts and
 * escapes by itself, so a change to that syntax has to be made in all of them.
 */
#include "platform/automation/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace tavro::automation {
namespace {

// The sections of a format ("pos;neg;zero;text"), split outside quotes and escapes.
std::vector<std::string> sections(std::string_view f) {
  // Starts with one empty section, so the result is never empty and displayText can take parts[0]
  // unchecked.
  std::vector<std::string> out(1);
  bool quoted = false;
  for (std::size_t i = 0; i < f.size(); ++i) {
    char c = f[i];
    if (c == '"') quoted = !quoted;
    // The backslash stays with its character, because the section is scanned again later and must
    // still read as an escape.
    if (!quoted && c == '\\' && i + 1 < f.size()) {
      out.back() += c;
      out.back() += f[++i];
      continue;
    }
    if (!quoted && c == ';') {
      out.emplace_back();
      continue;
    }
    out.back() += c;
  }
  return out;
}

bool isGeneral(std::string_view s) {
  if (s.size() != 7 && s.size() != 5) return false;
  std::string u;
  for (char c : s) u += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return u == "GENERAL" || u == "GERAL";
}

// The marks a notation writes: decimals and thousands.
struct Marks {
  char decimal, group;
};
Marks marksOf(Notation n) { return n == Notation::File ? Marks{'.', ','} : Marks{',', '.'}; }

std::string general(double v, Marks marks) {
  char buf[40];
  // Ten significant digits, trailing zeros dropped: 12.5 gives "12.5", and 1234567.891 just fits
  // whole.
  std::snprintf(buf, sizeof buf, "%.10g", v);
  std::string s = buf;
  for (char& c : s)
    if (c == '.') c = marks.decimal;
  return s;
}

// Date and time parts: d dd ddd dddd m mm mmm mmmm yy yyyy h hh mm ss (m after h or
// before s is minutes).
bool isDateFormat(std::string_view f) {
  bool quoted = false;
  for (std::size_t i = 0; i < f.size(); ++i) {
    // Setting this bit turns a capital letter into its small one, so "DD" and "dd" are alike.
    char c = static_cast<char>(f[i] | 0x20);
    // Quoted, escaped and bracketed parts must not count: the "d" of "[Red]" would otherwise make
    // a number format a date.
    if (f[i] == '"') quoted = !quoted;
    else if (f[i] == '\\') ++i;
    else if (f[i] == '[') {
      while (i < f.size() && f[i] != ']') ++i;
    } else if (!quoted && (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 's')) {
      return true;
    }
  }
  return false;
}

constexpr double kDateLimit = 2958466;  // 1 January 10000

struct Civil {
  int y, m, d;
};

// Days since 1 January 1970 of a serial; serial 60 is the 29 February 1900 that the
// application counts, so the serials before it sit one day lower.
long unixDays(long serial) { return serial < 61 ? serial - 25568 : serial - 25569; }

// The civil date of a day count (the days-to-civil rule of H. Hinnant).
Civil civil(long serial) {
  if (serial == 60) return {1900, 2, 29};
  // Counts days from 1 March of year 0, so that a leap day falls at the end of its year, and works
  // in eras of 400 years (146097 days). Serial 45281 is day 19712 since 1970, so z is 739180, era
  // 5 and doe 8695; that gives yoe 23, doy 295 and mp 9, which is 21 December 2023.
  long z = unixDays(serial) + 719468;
  long era = (z >= 0 ? z : z - 146096) / 146097;
  long doe = z - era * 146097;
  long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long y = yoe + era * 400;
  long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long mp = (5 * doy + 2) / 153;
  long d = doy - (153 * mp + 2) / 5 + 1;
  long m = mp < 10 ? mp + 3 : mp - 9;
  // The counted year begins in March, so January and February belong to the next calendar year.
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

const char* kMonths[] = {"janeiro", "fevereiro", "mar\x87o", "abril", "maio", "junho", "julho",
                         "agosto", "setembro", "outubro", "novembro", "dezembro"};
// Sunday comes first, to match the weekday index in dateText. The literals are split because a hex
// escape would take the following "a" or "b" as another digit. One byte is one letter here, so
// cutting a name to three bytes is sound.
const char* kDays[] = {"domingo", "segunda-feira", "ter\x87" "a-feira", "quarta-feira", "quinta-feira",
                       "sexta-feira", "s\xA0" "bado"};

std::string two(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

std::string dateText(double value, std::string_view f) {
  long serial = static_cast<long>(std::floor(value));
  double frac = value - static_cast<double>(serial);
  // The fraction is the part of the day gone by: 0.75 is 64800 seconds, hence 18:00.
  long secs = std::lround(frac * 86400);
  int hh = static_cast<int>(secs / 3600), mi = static_cast<int>(secs / 60 % 60), ss = static_cast<int>(secs % 60);
  Civil c = civil(serial);
  // Thursday has index 4, hence the shift; the second modulo brings the negative remainders of
  // days before 1970 back into 0 to 6.
  int weekday = static_cast<int>(((unixDays(serial) + 4) % 7 + 7) % 7);  // 1 January 1970 was a Thursday
  std::string out;
  bool afterHour = false;
  for (std::size_t i = 0; i < f.size();) {
    char ch = f[i];
    char lc = static_cast<char>(ch | 0x20);
    if (ch == '"') {
      std::size_t end = f.find('"', i + 1);
      out += f.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1);
      i = end == std::string_view::npos ? f.size() : end + 1;
      continue;
    }
    if (ch == '\\' && i + 1 < f.size()) {
      out += f[i + 1];
      i += 2;
      continue;
    }
    if (ch == '[') {
      std::size_t end = f.find(']', i);
      i = end == std::string_view::npos ? f.size() : end + 1;
      continue;
    }
    std::size_t run = 1;
    if (lc == 'd' || lc == 'm' || lc == 'y' || lc == 'h' || lc == 's')
      while (i + run < f.size() && (f[i + run] | 0x20) == lc) ++run;
    else {
      out += ch;
      ++i;
      continue;
    }
    // An "m" run is minutes after an hour, or when an "s" stands exactly one character behind it,
    // as in "mm:ss". Runs of three or more remain month names either way.
    bool minutes = lc == 'm' && (afterHour || f.find_first_of("sS", i + run) == i + run + 1);
    if (lc == 'd') {
      out += run == 1 ? std::to_string(c.d) : run == 2 ? two(c.d) : run == 3 ? std::string(kDays[weekday]).substr(0, 3)
                                                                              : std::string(kDays[weekday]);
    } else if (minutes && run <= 2) {
      out += run == 1 ? std::to_string(mi) : two(mi);
    } else if (lc == 'm') {
      std::string name = kMonths[c.m - 1];
      out += run == 1 ? std::to_string(c.m) : run == 2 ? two(c.m) : run == 3 ? name.substr(0, 3) : name;
    } else if (lc == 'y') {
      out += run <= 2 ? two(c.y % 100) : std::to_string(c.y);
    } else if (lc == 'h') {
      out += run == 1 ? std::to_string(hh) : two(hh);
      afterHour = true;
    } else {
      out += run == 1 ? std::to_string(ss) : two(ss);
    }
    // Any other date part ends the wait for minutes. Literals never get here, so the ":" in
    // "hh:mm" leaves the flag set.
    if (lc != 'h') afterHour = false;
    i += run;
  }
  return out;
}

// A number under one section written in the local form.
std::string numberText(double v, const std::string& f, Marks marks) {
  std::string prefix, suffix;
  int intZeros = 0, decimals = 0, optional = 0;
  bool grouping = false, inDecimals = false, percent = false, seenDigit = false;
  for (std::size_t i = 0; i < f.size(); ++i) {
    char c = f[i];
    // Literals go before the number until the first digit place is seen, and after it from then
    // on.
    std::string& lit = seenDigit ? suffix : prefix;
    if (c == '"') {
      std::size_t end = f.find('"', i + 1);
      if (end == std::string::npos) end = f.size();
      lit += f.substr(i + 1, end - i - 1);
      i = end;
    } else if (c == '\\' && i + 1 < f.size()) {
      lit += f[++i];
    } else if (c == '[') {
      std::size_t end = f.find(']', i);
      i = end == std::string::npos ? f.size() : end;
    } else if (c == '_' && i + 1 < f.size()) {
      // An underscore asks for a gap as wide as the next character; one space stands in for it,
      // and that character is skipped.
      lit += ' ';
      ++i;
    } else if (c == '*' && i + 1 < f.size()) {
      // The fill character after "*" is not shown.
      ++i;
    } else if ((c == '0' || c == '#' || c == '?') && suffix.empty()) {
      seenDigit = true;
      if (inDecimals) {
        ++decimals;
        if (c == '#') ++optional;
      } else if (c == '0') {
        ++intZeros;
      }
    } else if (c == ',' && seenDigit && suffix.empty()) {
      inDecimals = true;
    } else if (c == '.' && seenDigit && !inDecimals && suffix.empty()) {
      // One "." between the digit places turns grouping on for the whole number; its position does
      // not matter.
      grouping = true;
    } else {
      if (c == '%') percent = true;
      lit += c;
    }
  }
  if (!seenDigit) return prefix;
  if (percent) v *= 100;
  // Bounds the output to fit buf: the largest double has 309 digits before the point, and 30
  // decimals follow.
  decimals = std::min(decimals, 30);
  optional = std::min(optional, decimals);
  char buf[400];
  // Written without its sign, which displayText adds or the negative section expresses with its
  // own literals.
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(v));
  std::string digits = buf;
  std::string whole = digits.substr(0, digits.find('.'));
  std::string frac = decimals ? digits.substr(digits.find('.') + 1) : "";
  // Only places marked "#" may lose a zero: under "0,0##", 2.5 is first "2.500" and ends as "2,5".
  while (optional > 0 && !frac.empty() && frac.back() == '0') {
    frac.pop_back();
    --optional;
  }
  // With no "0" before the comma a lone zero is left out, so "#,00" shows 0.5 as ",50".
  if (whole == "0" && intZeros == 0) whole.clear();
  while (static_cast<int>(whole.size()) < intZeros) whole.insert(whole.begin(), '0');
  std::string out;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // Groups are counted from the right: in "1234567" a mark goes in where six and three digits
    // remain, giving "1.234.567".
    if (grouping && i > 0 && (whole.size() - i) % 3 == 0) out += marks.group;
    out += whole[i];
  }
  if (inDecimals && (!frac.empty() || optional == 0)) out += marks.decimal + frac;
  return prefix + out + suffix;
}

}  // namespace

std::string fileNumberFormat(std::string_view local) {
  if (isGeneral(local)) return "General";
  std::string out;
  bool quoted = false;
  for (std::size_t i = 0; i < local.size(); ++i) {
    char c = local[i];
    if (c == '"') quoted = !quoted;
    if (!quoted && c == '\\' && i + 1 < local.size()) {
      out += c;
      out += local[++i];
      continue;
    }
    if (!quoted && c == '[') {
      std::size_t end = local.find(']', i);
      // An unclosed bracket runs to the end of the format and is copied as it is.
      if (end == std::string_view::npos) end = local.size() - 1;
      out += local.substr(i, end - i + 1);
      i = end;
      continue;
    }
    // Both trades look at the same character in one step, so a mark already traded is not traded
    // back.
    if (!quoted && c == '.') c = ',';
    else if (!quoted && c == ',') c = '.';
    out += c;
  }
  return out;
}

std::string displayText(const CellValue& value, std::string_view localFormat, Notation notation) {
  switch (value.kind) {
    case CellKind::Blank: return "";
    case CellKind::Text: return value.text;
    case CellKind::Formula: return "=" + value.text;
    case CellKind::Logical: return value.number != 0 ? "VERDADEIRO" : "FALSO";
    case CellKind::Number:
    case CellKind::Date: break;
  }
  double v = value.number;
  std::vector<std::string> parts = sections(localFormat);
  std::string f = parts[0];
  bool negative = v < 0;
  // The second section serves negative numbers and the third zero; without them the first serves
  // all.
  if (negative && parts.size() > 1) f = parts[1];
  else if (v == 0 && parts.size() > 2) f = parts[2];
  const Marks marks = marksOf(notation);
  if (isGeneral(f) || f.empty()) return general(v, marks);
  // Dates run from serial 0 to the last day of 9999; others show as "#", as the
  // spreadsheet does.
  if (isDateFormat(f)) return v >= 0 && v < kDateLimit ? dateText(v, f) : std::string(8, '#');
  std::string text = numberText(v, f, marks);
  // The minus is added only when the format has no negative section: -3 under "#.##0,00" is
  // "-3,00", but -2 under "0,00;(0,00)" is "(2,00)".
  return negative && parts.size() == 1 ? "-" + text : text;
}

}  // namespace tavro::automation
