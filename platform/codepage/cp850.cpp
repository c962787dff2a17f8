/*
 * Converts between code page 850 bytes and Unicode, and changes letter case, by table lookup. One
 * table gives each byte its character; the reverse map is built from it on first use. The file
 * name functions first ask decodeUtf8 whether a name is well-formed UTF-8, and treat it as code
 * page 850 bytes if not. fromUtf8 does not use that strict test: it always gives a text, with a
 * fallback byte for what it cannot read.
 */
#include "platform/codepage/cp850.h"

#include <array>
#include <unordered_map>

namespace tavro::cp850 {

namespace {
#include "platform/codepage/cp850_tables.inc"

// Several characters may lead to one byte: U+25B2, the glyph of 0x1E, and the control U+001E both
// give 0x1E. The map is built once and only read afterwards.
const std::unordered_map<char32_t, unsigned char>& reverseTable() {
  static const auto table = [] {
    std::unordered_map<char32_t, unsigned char> m;
    // Runs downwards so that the lowest byte wins if two share a character. Byte 0 is left to the
    // loop below, which maps U+0000 to it.
    for (int b = 255; b >= 1; --b) m[kToUnicode[b]] = static_cast<unsigned char>(b);
    // Plain ASCII controls map to themselves, so that a round trip of text that was
    // never shown keeps them.
    for (int b = 0; b < 32; ++b) m[static_cast<char32_t>(b)] = static_cast<unsigned char>(b);
    m[0x7F] = 0x7F;
    return m;
  }();
  return table;
}

// U+00E7 takes the second branch: 0xC0 | 3 and 0x80 | 0x27 give C3 A7. The code point is not
// checked here.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}
}  // namespace

char32_t toUnicode(unsigned char byte) { return kToUnicode[byte]; }

unsigned char fromUnicode(char32_t cp, unsigned char fallback) {
  const auto& m = reverseTable();
  auto it = m.find(cp);
  return it == m.end() ? fallback : it->second;
}

std::string toUtf8(std::string_view bytes) {
  std::string out;
  // Only a first guess: a box-drawing character takes three bytes, and the string then grows.
  out.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) appendUtf8(out, kToUnicode[b]);
  return out;
}

std::string dataToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    if (b < 0x20 || b == 0x7F) out += static_cast<char>(b);
    else appendUtf8(out, kToUnicode[b]);
  }
  return out;
}

std::string fromUtf8(std::string_view s, unsigned char fallback) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp;
    size_t len;
    if (c < 0x80) { cp = c; len = 1; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
    else { out += static_cast<char>(fallback); ++i; continue; }
    // The length is tested before the loop, whose condition then keeps it from reading beyond the
    // end of a sequence cut short.
    bool ok = i + len <= s.size();
    for (size_t k = 1; ok && k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (cc & 0x3F);
    }
    // Gives up one byte, not `len`, so a good character after a broken lead byte is kept: C3
    // followed by "A" gives the fallback and "A".
    if (!ok) { out += static_cast<char>(fallback); ++i; continue; }
    out += static_cast<char>(fromUnicode(cp, fallback));
    i += len;
  }
  return out;
}

std::optional<std::u32string> decodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // Zero marks a byte that cannot start a character: a continuation byte or 0xF8 and above.
    std::size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return std::nullopt;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F and 0x07 for lengths 2, 3 and 4.
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The least code point that needs each length. C0 AF decodes to 0x2F, below 0x80, and is
    // refused as overlong.
    static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    out += cp;
    i += len;
  }
  return out;
}

std::string shownFileName(std::string_view name) {
  const auto chars = decodeUtf8(name);
  if (!chars) return std::string(name);
  std::string out;
  out.reserve(chars->size());
  for (char32_t cp : *chars) out += static_cast<char>(fromUnicode(cp));
  return out;
}

std::string fileNameUtf8(std::string_view name) {
  return decodeUtf8(name) ? std::string(name) : toUtf8(name);
}

std::string upperFileName(std::string_view name) {
  const auto chars = decodeUtf8(name);
  if (!chars) return upper(name);
  std::string out;
  out.reserve(name.size());
  for (char32_t cp : *chars) {
    // 0 stands for "no such byte", so a character outside the code page is written back unchanged.
    const unsigned char byte = fromUnicode(cp, 0);
    const unsigned char big = kUpper[byte];
    // Where the case does not change, `cp` itself is written: going through the table would turn
    // the control U+0001 into its glyph U+263A.
    appendUtf8(out, byte != 0 && big != byte ? kToUnicode[big] : cp);
  }
  return out;
}

unsigned char upper(unsigned char byte) { return kUpper[byte]; }
unsigned char lower(unsigned char byte) { return kLower[byte]; }

std::string upper(std::string_view text) {
  std::string out(text);
  // The cast comes before the lookup because a plain char may be signed, and an accented letter
  // would then be a negative index.
  for (auto& c : out) c = static_cast<char>(kUpper[static_cast<unsigned char>(c)]);
  return out;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (auto& c : out) c = static_cast<char>(kLower[static_cast<unsigned char>(c)]);
  return out;
}

}  // namespace tavro::cp850
