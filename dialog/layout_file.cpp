/*
 * Reads the layout settings from raw bytes. The bytes are cut into lines of at most 79 characters,
 * and a line with a known key before its "=" sets one field of the Layout. The lines are views
 * into the caller's bytes, which must stay alive during the parse, while the values are copied out
 * as strings.
 */
#include "dialog/layout_file.h"

#include <vector>

#include "runtime/text.h"

namespace tavro::dialog {
namespace {

constexpr std::size_t kLineWidth = 79;

std::vector<std::string_view> layoutLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A long line goes on as a line of its own.
    do {
      // The body runs at least once, so a blank line still gives one empty entry; 80 characters
      // give lines of 79 and 1.
      lines.push_back(line.substr(0, kLineWidth));
      line = line.size() > kLineWidth ? line.substr(kLineWidth) : std::string_view();
    } while (!line.empty());
  }
  return lines;
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

Value layoutValue(std::string_view v) {
  if (v.starts_with(".F.")) return Value(false);
  if (v.starts_with(".T.")) return Value(true);
  return Value(std::string(v));
}

}  // namespace

Layout parseLayout(std::string_view bytes) {
  Layout layout;
  for (std::string_view line : layoutLines(bytes)) {
    line = trimBlanks(line);
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0) continue;
    const std::string key = text::upper(trimBlanks(line.substr(0, eq)));
    // The value is not trimmed again, so "nMovX = 7" gives " 7" with its blank.
    Value value = layoutValue(line.substr(eq + 1));
    if (key == "NMOVX") layout.movx = value;
    else if (key == "NMOVY") layout.movy = value;
    else if (key == "CCORJ") layout.colour = value;
    else if (key == "LSOMBRA") layout.shadow = value;
  }
  return layout;
}

double layoutNumber(const Value& v) { return v.isText() ? text::numericValue(v.asText()) : 0; }

}  // namespace tavro::dialog
