/*
 * Reads KEY=VALUE lines into a Layout. Bytes gather in line_ until an LF comes; endLine() then
 * cuts the line into 79-character pieces and apply() stores what a piece sets. parseLayout() and
 * readLayout() drive the same parser: feed() as often as needed, then finish() once, for a last
 * line without an LF.
 */
#include "dialog/layout_file.h"

#include "platform/fs/file.h"
#include "runtime/text.h"

namespace tavro::dialog {
namespace {

constexpr std::size_t kLineWidth = 79;
constexpr std::size_t kReadPiece = 64 * 1024;

// Blanks are spaces alone: a tab or a CR stays part of the text.
std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The value comes with its leading blanks, so "LSOMBRA= .F." stays text, while ".T.junk" is true.
Value layoutValue(std::string_view v) {
  if (v.starts_with(".F.")) return Value(false);
  if (v.starts_with(".T.")) return Value(true);
  return Value(std::string(v));
}

}  // namespace

void LayoutParser::apply(std::string_view line) {
  line = trimBlanks(line);
  std::size_t eq = line.find('=');
  if (eq == std::string_view::npos || eq == 0) return;
  const std::string key = text::upper(trimBlanks(line.substr(0, eq)));
  Value value = layoutValue(line.substr(eq + 1));
  if (key == "NMOVX") layout_.movx = value;
  else if (key == "NMOVY") layout_.movy = value;
  else if (key == "CCORJ") layout_.colour = value;
  else if (key == "LSOMBRA") layout_.shadow = value;
}

void LayoutParser::endLine() {
  std::string_view line = line_;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // A long line goes on as a line of its own.
  do {
    apply(line.substr(0, kLineWidth));
    line = line.size() > kLineWidth ? line.substr(kLineWidth) : std::string_view();
  } while (!line.empty());
  line_.clear();
}

void LayoutParser::feed(std::string_view bytes) {
  for (;;) {
    const std::size_t end = bytes.find('\n');
    line_.append(bytes.substr(0, end));
    if (end == std::string_view::npos) break;
    endLine();
    bytes.remove_prefix(end + 1);
  }
  // Whole wrapped pieces go now; one byte more stays, as it may be the CR before the LF.
  std::size_t done = 0;
  // From 81 bytes on, the first 79 cannot hold the CR before an LF, so they are cut just where
  // endLine() would cut them: 160 bytes give two pieces and leave 2 bytes.
  while (line_.size() - done > kLineWidth + 1) {
    apply(std::string_view(line_).substr(done, kLineWidth));
    done += kLineWidth;
  }
  // What stays begins at a wrap point, so endLine() goes on in the same steps of 79.
  line_.erase(0, done);
}

Layout LayoutParser::finish() {
  if (!line_.empty()) endLine();
  return layout_;
}

Layout parseLayout(std::string_view bytes) {
  LayoutParser parser;
  parser.feed(bytes);
  return parser.finish();
}

Outcome<Layout> readLayout(std::string_view path) {
  fs::File file;
  if (Status opened = file.openRead(path); !opened) return opened.error();
  LayoutParser parser;
  std::string piece(kReadPiece, '\0');
  for (;;) {
    Outcome<std::size_t> got = file.read(piece.data(), piece.size());
    if (!got) return got.error();
    if (got.value() == 0) break;
    parser.feed(std::string_view(piece).substr(0, got.value()));
  }
  return parser.finish();
}

double layoutNumber(const Value& v) { return v.isText() ? text::numericValue(v.asText()) : 0; }

}  // namespace tavro::dialog
