/*
 * Produces the bytes that, appended to an existing PDF, make its catalog ask viewers for a number
 * of copies. It reads the source piecewise through a callback: the tail for startxref,
 * cross-reference sections from newest to oldest until the catalog's offset is found, then the
 * catalog. The result is an incremental update holding a new copy of the catalog, a
 * cross-reference section for it and a trailer that points back to the previous section. An empty
 * string means no update, which is the answer whenever a step meets something it cannot follow.
 */
#include "platform/printing/pdf_update.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <string_view>

namespace tavro::printing {
namespace {

constexpr std::size_t kTail = 2048;         // where startxref stands
constexpr std::size_t kDictionary = 65536;  // the longest trailer or catalog read
constexpr int kSections = 64;               // cross-reference sections followed
constexpr std::size_t kEntry = 20;          // one cross-reference entry

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool isDelimiter(char c) { return isSpace(c) || std::string_view("()<>[]{}/%").find(c) != std::string_view::npos; }

// Returns the text's size when blanks run to the end, so callers check the bound before indexing.
std::size_t skipSpace(std::string_view s, std::size_t at) {
  while (at < s.size() && isSpace(s[at])) ++at;
  return at;
}

// A whole number at `at` (after blanks), moving past it.
std::optional<std::uint64_t> number(std::string_view s, std::size_t& at) {
  at = skipSpace(s, at);
  std::uint64_t n = 0;
  std::size_t digits = 0;
  // Fifteen digits fit easily in 64 bits. A sixteenth is left unread and, being no delimiter,
  // makes the check below refuse the number.
  for (; at < s.size() && std::isdigit(static_cast<unsigned char>(s[at])) && digits < 15; ++at, ++digits)
    n = n * 10 + static_cast<std::uint64_t>(s[at] - '0');
  // "12abc" is refused, while a number that ends with the text is accepted.
  if (digits == 0 || (at < s.size() && !isDelimiter(s[at]))) return std::nullopt;
  return n;
}

// The end (one past ">>") of the dictionary that opens at `open`, or npos.
std::size_t dictionaryEnd(std::string_view s, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '%') {
      while (i < s.size() && s[i] != '\n' && s[i] != '\r') ++i;
    } else if (c == '(') {
      // Literal strings may nest parentheses and escape them, so the whole string is passed over;
      // a ">>" inside one must not close the dictionary.
      int parens = 0;
      for (; i < s.size(); ++i) {
        if (s[i] == '\\') ++i;
        else if (s[i] == '(') ++parens;
        else if (s[i] == ')' && --parens == 0) break;
      }
      if (i >= s.size()) return std::string_view::npos;
    } else if (c == '<' && i + 1 < s.size() && s[i + 1] == '<') {
      ++depth;
      ++i;
    } else if (c == '>' && i + 1 < s.size() && s[i + 1] == '>') {
      ++i;
      if (--depth == 0) return i + 1;
    } else if (c == '<') {
      // Jumping to the string's own ">" matters where it touches the closing pair: in "<< /A
      // <AB>>>" the first ">" ends the string and the other two end the dictionary.
      i = s.find('>', i);
      if (i == std::string_view::npos) return i;
    }
  }
  return std::string_view::npos;
}

// The value of a top-level key of a dictionary text: where it begins, or npos.
std::size_t keyValue(std::string_view dict, std::string_view key) {
  // A longer name that merely starts with the key is passed over: /SizeX does not answer for
  // /Size.
  for (std::size_t at = dict.find(key); at != std::string_view::npos; at = dict.find(key, at + 1))
    if (at + key.size() < dict.size() && isDelimiter(dict[at + key.size()])) return at + key.size();
  return std::string_view::npos;
}

// "n g R" after a key.
struct Reference {
  std::uint64_t object = 0, generation = 0;
};
std::optional<Reference> reference(std::string_view dict, std::string_view key) {
  std::size_t at = keyValue(dict, key);
  if (at == std::string_view::npos) return std::nullopt;
  // Each call moves `at` on, so the order of these reads matters: "12 0 R" gives object 12, then
  // generation 0.
  auto object = number(dict, at);
  auto generation = number(dict, at);
  at = skipSpace(dict, at);
  if (!object || !generation || at >= dict.size() || dict[at] != 'R') return std::nullopt;
  return Reference{*object, *generation};
}

std::optional<std::uint64_t> numberAfter(std::string_view dict, std::string_view key) {
  std::size_t at = keyValue(dict, key);
  if (at == std::string_view::npos) return std::nullopt;
  return number(dict, at);
}

// One classic cross-reference section at `offset`: the entry of `object` (its offset, or
// nothing when the section has none) and the trailer dictionary after it.
struct Section {
  std::optional<std::uint64_t> entry;
  std::string trailer;
};
std::optional<Section> readSection(const PdfSource& pdf, std::uint64_t offset, std::uint64_t object) {
  std::string head = pdf.at(offset, 64);
  if (head.compare(0, 4, "xref") != 0) return std::nullopt;  // a cross-reference stream
  Section section;
  std::uint64_t at = offset + 4;
  // The limit ends the walk through a damaged table that keeps yielding plausible headers.
  for (int subsections = 0; subsections < 4096; ++subsections) {
    std::string line = pdf.at(at, 64);
    std::size_t i = skipSpace(line, 0);
    if (line.compare(i, 7, "trailer") == 0) {
      std::string text = pdf.at(at + i + 7, kDictionary);
      std::size_t open = text.find("<<");
      std::size_t end = open == std::string::npos ? open : dictionaryEnd(text, open);
      if (end == std::string::npos) return std::nullopt;
      section.trailer = text.substr(open, end - open);
      return section;
    }
    auto first = number(line, i);
    auto count = number(line, i);
    if (!first || !count) return std::nullopt;
    // The entries begin after the line's end.
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // Accepts CR, LF or both; the entry positions below are counted from the byte after them.
    if (i < line.size() && line[i] == '\r') ++i;
    if (i < line.size() && line[i] == '\n') ++i;
    const std::uint64_t entries = at + i;
    // The lower bound is tested first because the subtraction is unsigned. For a subsection "10
    // 5", object 12 is the third entry, 40 bytes in.
    if (object >= *first && object - *first < *count && !section.entry) {
      std::string entry = pdf.at(entries + (object - *first) * kEntry, kEntry);
      std::size_t k = 0;
      auto where = number(entry, k);
      auto generation = number(entry, k);
      k = skipSpace(entry, k);
      if (where && generation && k < entry.size() && entry[k] == 'n') section.entry = *where;
    }
    // A count larger than the file could hold is refused before it is multiplied, so the step to
    // the next subsection cannot overflow.
    if (*count > pdf.size / kEntry) return std::nullopt;
    at = entries + *count * kEntry;
  }
  return std::nullopt;
}

}  // namespace

std::string viewerCopiesUpdate(const PdfSource& pdf, int copies) {
  if (copies < 2 || !pdf.at || pdf.size < 32) return {};
  const std::uint64_t tailStart = pdf.size > kTail ? pdf.size - kTail : 0;
  const std::string tail = pdf.at(tailStart, kTail);
  // The last mark is the one in force, since earlier updates leave theirs in the file.
  const std::size_t mark = tail.rfind("startxref");
  if (mark == std::string::npos) return {};
  std::size_t at = mark + 9;
  auto xref = number(tail, at);
  if (!xref || *xref >= pdf.size) return {};

  // The newest trailer names the catalog; older sections may hold its entry.
  auto newest = readSection(pdf, *xref, 0);
  if (!newest) return {};
  const auto root = reference(newest->trailer, "/Root");
  const auto size = numberAfter(newest->trailer, "/Size");
  if (!root || !size || root->object == 0 || root->object >= *size) return {};
  std::optional<std::uint64_t> offset;
  std::uint64_t section = *xref;
  // The bound also ends a chain of /Prev offsets that leads back to itself.
  for (int n = 0; n < kSections && !offset; ++n) {
    auto read = readSection(pdf, section, root->object);
    if (!read) return {};
    offset = read->entry;
    auto previous = numberAfter(read->trailer, "/Prev");
    if (!offset && (!previous || *previous >= pdf.size)) return {};
    if (previous) section = *previous;
  }
  if (!offset || *offset >= pdf.size) return {};

  const std::string object = pdf.at(*offset, kDictionary);
  std::size_t i = 0;
  auto id = number(object, i);
  auto generation = number(object, i);
  i = skipSpace(object, i);
  // Confirms that the offset leads to the expected header, such as "12 0 obj", before its text is
  // copied. A number that failed to parse compares unequal and is refused too.
  if (id != root->object || generation != root->generation || object.compare(i, 3, "obj") != 0) return {};
  const std::size_t open = object.find("<<", i + 3);
  if (open == std::string::npos || skipSpace(object, i + 3) != open) return {};
  const std::size_t end = dictionaryEnd(object, open);
  if (end == std::string::npos) return {};
  const std::string_view catalog = std::string_view(object).substr(open, end - open);
  // Existing preferences are not merged; such a file gets no update.
  if (keyValue(catalog, "/ViewerPreferences") != std::string_view::npos) return {};

  const std::string ref = std::to_string(root->object) + " " + std::to_string(root->generation);
  // Separates the update from a file that lacks a final line break. It counts in the offset: after
  // 1000 bytes the catalog starts at 1001.
  std::string update = "\n";
  const std::uint64_t at_catalog = pdf.size + update.size();
  // The closing ">>" is cut off so that entries can be added, and is written again after them.
  update += ref + " obj\n" + std::string(catalog.substr(0, catalog.size() - 2));
  // /NumCopies belongs to PDF 1.7, so that version is stated unless the catalog already names one.
  if (keyValue(catalog, "/Version") == std::string_view::npos) update += " /Version /1.7";
  update += " /ViewerPreferences << /NumCopies " + std::to_string(copies) + " >> >>\nendobj\n";
  // Taken before the section's own text is appended, as startxref must point at the word "xref".
  const std::uint64_t at_xref = pdf.size + update.size();
  char entry[32];
  std::snprintf(entry, sizeof entry, "%010llu %05llu n \n", static_cast<unsigned long long>(at_catalog),
                static_cast<unsigned long long>(root->generation));
  update += "xref\n" + std::to_string(root->object) + " 1\n" + entry;
  // /Size stays as it was, because the update reuses the catalog's number and adds no new object.
  update += "trailer\n<< /Size " + std::to_string(*size) + " /Root " + ref + " R";
  if (auto info = reference(newest->trailer, "/Info"))
    update += " /Info " + std::to_string(info->object) + " " + std::to_string(info->generation) + " R";
  // Through /Prev readers still find the other objects in the old sections.
  update += " /Prev " + std::to_string(*xref) + " >>\nstartxref\n" + std::to_string(at_xref) + "\n%%EOF\n";
  return update;
}

}  // namespace tavro::printing
