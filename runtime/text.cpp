/*
 * Turns text into numbers and back, trims and pads report fields, and replaces & names with the
 * values of text variables. Text without a leading number counts as 0, and integers out of range
 * are held at the limit. Widths count bytes, which suits code page 850 text, where a character is
 * one byte.
 */
#include "runtime/text.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/codepage/cp850.h"
#include "runtime/variables.h"

namespace tavro::text {

namespace {
bool isSpaceLike(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNameChar(char c) {
  return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
}  // namespace

// Reads the longest leading number and ignores the rest: " 12.5kg" gives 12.5, "1.2.3" gives 1.2,
// "-" gives 0. Only a sign, digits and one point reach strtod, which would otherwise also take
// exponents, hex and inf.
double numericValue(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && isSpaceLike(s[i])) ++i;
  std::string spelled;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) spelled += s[i++];
  bool point = false, digits = false;
  for (; i < s.size(); ++i) {
    if (isDigit(s[i])) {
      digits = true;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
    spelled += s[i];
  }
  if (!digits) return 0;
  double n = std::strtod(spelled.c_str(), nullptr);
  if (std::isinf(n)) n = n < 0 ? -DBL_MAX : DBL_MAX;
  return n == 0 ? 0.0 : n;  // no negative zero
}

// The limits are tested first because casting a double out of range is undefined. The cast drops
// the fraction: -2.9 gives -2.
int toInt(double n) {
  if (std::isnan(n)) return 0;
  if (n >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (n <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(n);
}

long long toInt64(double n) {
  if (std::isnan(n)) return 0;
  // LLONG_MAX has no exact double; the bound is 2^63, one above it.
  if (n >= 9.2233720368547758e18) return LLONG_MAX;
  if (n <= -9.2233720368547758e18) return LLONG_MIN;
  return static_cast<long long>(n);
}

namespace {
// Report fields are mostly blanks: they are passed over eight at a time.
constexpr std::uint64_t kEightBlanks = 0x2020202020202020ull;
std::uint64_t eightAt(const char* at) {
  std::uint64_t word;
  // Copied because the address may be unaligned for a 64-bit read.
  std::memcpy(&word, at, sizeof word);
  return word;
}
}  // namespace

bool isBlank(std::string_view s) {
  std::size_t i = 0;
  for (; i < s.size(); ++i) {
    if (i + 8 <= s.size() && eightAt(s.data() + i) == kEightBlanks) {
      i += 7;
      continue;
    }
    if (!isSpaceLike(s[i])) return false;
  }
  return true;
}

// Only spaces go, not tabs or line ends, and the result is a view into the caller's text.
std::string_view withoutTrailingBlanks(std::string_view s) {
  std::size_t end = s.size();
  while (end >= 8 && eightAt(s.data() + end - 8) == kEightBlanks) end -= 8;
  while (end > 0 && s[end - 1] == ' ') --end;
  return s.substr(0, end);
}

std::string trimEnd(std::string_view s) { return std::string(withoutTrailingBlanks(s)); }

std::string trimStart(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && isSpaceLike(s[i])) ++i;
  return std::string(s.substr(i));
}

std::string allTrim(std::string_view s) { return trimEnd(trimStart(s)); }

bool beginsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

std::string substituteMacros(std::string_view s) {
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t amp = s.find('&', i);
    if (amp == std::string_view::npos) break;
    out.append(s, i, amp - i);
    std::size_t end = amp + 1;
    // A name cannot start with a digit, so "&1" stays as it is.
    if (end < s.size() && !isDigit(s[end]))
      while (end < s.size() && isNameChar(s[end])) ++end;
    std::string_view name = s.substr(amp + 1, end - amp - 1);
    std::optional<Value> v;
    if (!name.empty()) v = vars::lookup(name);
    if (v && v->isText()) {
      out += v->asText();
      // One point ends the name and is swallowed: with X holding "ab", "&X.c" gives "abc" and
      // "&X..c" gives "ab.c". Inserted text is not searched again.
      if (end < s.size() && s[end] == '.') ++end;
      i = end;
    } else {
      // Unknown or not text: only the & is copied here, and the name follows as plain text.
      out += '&';
      i = amp + 1;
    }
  }
  if (i < s.size()) out.append(s, i);
  return out;
}

std::string upper(std::string_view s) { return cp850::upper(s); }

std::string centred(std::string_view s, int width, char fill) {
  if (width <= 0) return {};
  const auto w = static_cast<std::size_t>(width);
  if (s.size() >= w) return std::string(s.substr(0, w));
  // An odd fill character goes to the right: "abc" in width 6 gets 1 before and 2 after.
  std::string out((w - s.size()) / 2, fill);
  out += s;
  out.append(w - out.size(), fill);
  return out;
}
std::string lower(std::string_view s) { return cp850::lower(s); }

std::string numberText(double n, int maxDecimals) {
  if (!std::isfinite(n)) return n != n ? "0" : (n < 0 ? "-inf" : "inf");
  if (maxDecimals < 0) maxDecimals = 0;
  if (maxDecimals > 15) maxDecimals = 15;
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", maxDecimals, n);
  std::string t = buf;
  // Without a point the zeros count: 100 must not become 1.
  if (t.find('.') != std::string::npos) {
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
  }
  if (t == "-0") t = "0";
  return t;
}

std::string str(double n, int width, int decimals) {
  if (width < 1) width = 1;
  if (width > 255) width = 255;
  if (decimals < 0) decimals = 0;
  if (decimals > 15) decimals = 15;
  std::string t;
  if (std::isfinite(n)) {
    double scale = std::pow(10.0, decimals);
    // Rounded before printing because printf may take ties to even: 2.5 with no decimals must give
    // 3.
    double r = std::round(std::fabs(n) * scale) / scale;  // half away from zero
    if (n < 0) r = -r;
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
    t = buf;
    // -0.3 with no decimals prints as "-0" and loses its sign; "-0.5" keeps it.
    if (t.rfind("-0", 0) == 0 && std::strtod(buf, nullptr) == 0) t.erase(0, 1);
  }
  // 1234 in width 3 gives three asterisks; infinity and NaN fill the width too.
  if (t.empty() || static_cast<int>(t.size()) > width) return std::string(width, '*');
  return std::string(width - t.size(), ' ') + t;
}

}  // namespace tavro::text
