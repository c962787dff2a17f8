#include "frontend/script_file.h"

#include "runtime/text.h"

namespace tavro::frontend {
namespace {

constexpr std::size_t kWidth = 79;

// The piece that fits: up to and including the last blank within the width, else the
// width itself.
std::size_t pieceLength(std::string_view line) {
  if (line.size() <= kWidth) return line.size();
  // Only indexes 0 to 78 are searched: 78 letters, a blank and "bb" break into 79 and 2
  // characters, while a blank at index 79 starts the next piece.
  std::size_t blank = line.substr(0, kWidth).rfind(' ');
  return blank == std::string_view::npos ? kWidth : blank + 1;
}

void addWrapped(std::string line, std::vector<std::string>& out) {
  for (char& c : line)
    if (c == '\t') c = ' ';
  std::string_view rest = line;
  // The body runs once even for an empty line, so a blank script line still gives one line and one
  // entry.
  do {
    std::size_t n = pieceLength(rest);
    out.push_back(text::upper(rest.substr(0, n)));
    rest.remove_prefix(n);
  } while (!rest.empty());
}

// Positions past the end read as blanks.
char at(std::string_view line, std::size_t i) { return i < line.size() ? line[i] : ' '; }

// Where a key's value begins: one separator after the key; npos when the key is absent.
std::size_t valueStart(std::string_view line, std::string_view key) {
  // The first occurrence counts, even inside another value: in "[ARQUIVOS:CPI*.TXT]" CPI is found
  // at 10, so its value starts at 14 and reads ".T".
  std::size_t pos = line.find(key);
  return pos == std::string_view::npos ? pos : pos + key.size() + 1;
}

// The first character always, then up to the character before the next "]".
std::string bracketValue(std::string_view line, std::string_view key) {
  std::size_t start = valueStart(line, key);
  if (start == std::string_view::npos) return "";
  std::string value(1, at(line, start));
  // When the key ends the line, start + 1 lies past the end and substr would throw; the value is
  // then the single blank from at().
  if (start + 1 < line.size()) {
    std::string_view rest = line.substr(start + 1);
    value += rest.substr(0, rest.find(']'));
  }
  return value;
}

std::string fixedValue(std::string_view line, std::string_view key, std::size_t width) {
  std::size_t start = valueStart(line, key);
  if (start == std::string_view::npos) return "";
  std::string value;
  for (std::size_t i = 0; i < width; ++i) value += at(line, start + i);
  return value;
}

}  // namespace

std::string ScriptEntry::matchText() const {
  std::string out;
  for (char c : mask)
    if (c != '*' && c != '?') out += c;
  return text::upper(out);
}

bool ScriptEntry::matches(std::string_view upperName) const {
  const std::string match = matchText();
  // An empty text is found in any name, so an entry such as "*" has to be refused first.
  return !match.empty() && upperName.find(match) != std::string_view::npos;
}

namespace {

// Each line of the text in turn, as scriptLines gives them.
template <class F>
void forEachLine(std::string_view text, F&& take) {
  if (!text.empty() && text.back() == '\x1A') text.remove_suffix(1);
  std::vector<std::string> pieces;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // CR LF or LF alone, as Linux editors write it; a lone CR stays in the line.
    if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    pieces.clear();
    addWrapped(std::string(line), pieces);
    for (std::string& piece : pieces) take(std::move(piece));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

std::vector<std::string> scriptLines(std::string_view text) {
  std::vector<std::string> lines;
  forEachLine(text, [&](std::string line) { lines.push_back(std::move(line)); });
  return lines;
}

ScriptEntry scriptEntry(std::string_view line) {
  ScriptEntry e;
  e.mask = bracketValue(line, "ARQUIVOS");
  e.printer = bracketValue(line, "IMPRESSORA");
  e.pitch = fixedValue(line, "CPI", 2);
  // Empty means the key is absent; a key at the very end gives a blank instead, hence "[LS ]".
  const std::string ls = fixedValue(line, "LS", 1);
  const std::string sp = fixedValue(line, "SP", 1);
  e.options = (ls.empty() ? std::string("-") : "[LS" + ls + "]") + " " +
              (line.find("PAISAGEM") == std::string_view::npos ? "-" : "[PAISAGEM]") + " " +
              (sp.empty() ? std::string("-") : "SP" + sp);
  return e;
}

std::vector<ScriptEntry> readScript(std::string_view text) {
  // Line by line: memory goes with the entries, not with the text's lines as well.
  std::vector<ScriptEntry> entries;
  forEachLine(text, [&](const std::string& line) { entries.push_back(scriptEntry(line)); });
  return entries;
}

Value scriptValue(const std::vector<ScriptEntry>& entries) {
  std::vector<Value> rows;
  for (const ScriptEntry& e : entries)
    rows.push_back(Value::array(Array{Value(e.mask), Value(e.printer), Value(e.pitch), Value(e.options)}));
  return Value::array(std::move(rows));
}

}  // namespace tavro::frontend
