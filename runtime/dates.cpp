/*
 * Converts between calendar dates, Julian day numbers and text, with 0 as the empty date
 * throughout. Format, epoch and clock are process-wide, so changing one affects later calls
 * everywhere. Text goes both ways through fields(), which splits the format afresh on each call;
 * fromText then completes short years from the epoch and leaves validation to fromYmd.
 */
#include "runtime/dates.h"

#include <ctime>
#include <vector>

namespace tavro::dates {

namespace {
std::string gFormat = "mm/dd/yy";
int gEpoch = 1900;
std::function<long()> gClock;

// Gregorian calendar <-> Julian day number (Fliegel and Van Flandern).
long julian(long y, long m, long d) {
  // 1 for January and February, otherwise 0: the year is counted from March, which puts the leap
  // day at its end.
  long a = (14 - m) / 12;
  long yy = y + 4800 - a;
  long mm = m + 12 * a - 3;
  return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int daysIn(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : days[m - 1];
}

struct Field {
  char kind;  // 'd', 'm' or 'y'
  std::size_t pos, len;
};
std::vector<Field> fields() {
  std::vector<Field> out;
  for (std::size_t i = 0; i < gFormat.size();) {
    // Setting bit 0x20 lowers ASCII letters, so "DD/MM/YY" works too.
    char c = static_cast<char>(gFormat[i] | 0x20);
    if (c == 'd' || c == 'm' || c == 'y') {
      std::size_t j = i;
      while (j < gFormat.size() && static_cast<char>(gFormat[j] | 0x20) == c) ++j;
      // "dd/mm/yyyy" gives {d,0,2}, {m,3,2} and {y,6,4}.
      out.push_back({c, i, j - i});
      i = j;
    } else {
      ++i;
    }
  }
  return out;
}

std::string digits(long n, std::size_t width) {
  std::string s = std::to_string(n);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  // Keeps the rightmost digits: 2024 at width 2 gives "24".
  return s.substr(s.size() - width);
}
}  // namespace

void setFormat(std::string_view pattern) { gFormat = std::string(pattern); }
const std::string& format() { return gFormat; }
void setEpoch(int year) { gEpoch = year; }
int epoch() { return gEpoch; }

long fromYmd(int year, int month, int day) {
  // The month range must be tested before daysIn, which indexes its table with month - 1.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > daysIn(year, month))
    return 0;
  return julian(year, month, day);
}

Ymd toYmd(long n) {
  if (n <= 0) return {};
  // Undoes julian(): b counts centuries, d years within the century and m months from March, so m
  // / 10 is 1 for January and February and moves them to the next year.
  long a = n + 32044;
  long b = (4 * a + 3) / 146097;
  long c = a - 146097 * b / 4;
  long d = (4 * c + 3) / 1461;
  long e = c - 1461 * d / 4;
  long m = (5 * e + 2) / 153;
  Ymd out;
  out.day = static_cast<int>(e - (153 * m + 2) / 5 + 1);
  out.month = static_cast<int>(m + 3 - 12 * (m / 10));
  out.year = static_cast<int>(100 * b + d - 4800 + m / 10);
  return out;
}

long fromText(std::string_view text) {
  // Numbers are read in the order the format names them, whatever separates them.
  std::vector<Field> order = fields();
  int day = 0, month = 0, year = -1;
  std::size_t i = 0;
  for (const Field& f : order) {
    while (i < text.size() && (text[i] < '0' || text[i] > '9')) ++i;
    if (i == text.size()) return 0;
    long n = 0;
    std::size_t start = i;
    // A field takes at most four digits and the next field continues from there.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 4)
      n = n * 10 + (text[i++] - '0');
    if (f.kind == 'd') day = static_cast<int>(n);
    else if (f.kind == 'm') month = static_cast<int>(n);
    else year = static_cast<int>(i - start <= 2 ? n + 10000 : n);  // mark two digits
  }
  if (year < 0) return 0;
  // The 10000 mark tells "24" (10024) from "0024" (24). With epoch 1980, 80 gives 1980, while 79
  // gives 1979, which is below the epoch and becomes 2079.
  if (year >= 10000) {
    int yy = year - 10000;
    year = gEpoch / 100 * 100 + yy;
    if (year < gEpoch) year += 100;
  }
  return fromYmd(year, month, day);
}

std::string toText(long n) {
  std::string out = gFormat;
  Ymd d = toYmd(n);
  for (const Field& f : fields()) {
    std::string part;
    if (n <= 0) part.assign(f.len, ' ');
    else if (f.kind == 'd') part = digits(d.day, f.len);
    else if (f.kind == 'm') part = digits(d.month, f.len);
    else part = digits(d.year, f.len);
    // The part is exactly f.len long, so the positions of later fields still hold.
    out.replace(f.pos, f.len, part);
  }
  return out;
}

long daysBetween(long from, long to) { return to - from; }

long today() {
  if (gClock) return gClock();
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

void setClock(std::function<long()> clock) { gClock = std::move(clock); }

}  // namespace tavro::dates
