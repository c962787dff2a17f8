/*
 * Reads bracket tags out of report lines and carries them out on a worksheet object whose members
 * are reached by name. applyLineTags cuts a line into tags, entryOf decides which opening text a
 * tag holds, argumentOf strips that text, and carryOut dispatches on the tag's real start, handing
 * cell tags to cellCommand. Recognising a tag folds letter case but dispatching does not, so a tag
 * can be recognised and still do nothing. Unknown colours and alignment letters leave the sheet as
 * it was.
 */
#include "spreadsheet/sheet_tags.h"

#include <algorithm>
#include <vector>

#include "platform/fs/files.h"
#include "runtime/dates.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "runtime/variables.h"

namespace tavro::spreadsheet {
namespace {

using Args = std::vector<Value>;
using std::string_view;
constexpr auto npos = std::string_view::npos;

// Order matters: entryOf takes the first text of this list found at any bracket of the tag, not
// the leftmost one. "[HCEL(" has no branch in carryOut but must stay listed, since a tag missing
// here ends the whole line.
constexpr string_view kTags[] = {"[FONT:",  "[LINHAS:", "[PAG]",    "[LOGO(",   "[BORDAS:",
                                 "[HCOL(",  "[HCEL(",   "[TCOL(",   "[MESCLA(", "[CEL("};

struct Colour {
  const char* name;
  int index;
};
// Searched from the top by prefix, so a name must stand before longer names that begin with it:
// with AZUL CLARO first, "AZUL" would give 41 instead of 5.
constexpr Colour kColours[] = {{"PRETO", 1},       {"BRANCO", 2},   {"AZUL", 5},   {"AZUL CLARO", 41},
                               {"AZUL ESCURO", 11}, {"VERDE", 10},   {"VERMELHO", 3}, {"AMARELO", 6},
                               {"MARRON", 53},      {"VIOLETA", 13}, {"LARANJA", 46}, {"ROSA", 7}};

struct Letter {
  char letter;
  int value;
};
// One letter can stand for different values in the two tables: D gives -4152 here but -4117 in
// kVertical.
constexpr Letter kHorizontal[] = {{'E', -4131}, {'C', -4108}, {'D', -4152}, {'J', -4130},
                                  {'R', -4117}, {'M', 7},     {'P', 5},     {'G', 1}};
constexpr Letter kVertical[] = {{'T', -4160}, {'C', -4108}, {'F', -4107}, {'J', -4130}, {'D', -4117}};

std::optional<int> lookUp(const Letter* first, const Letter* last, char c) {
  for (const Letter* l = first; l != last; ++l)
    if (l->letter == c) return l->value;
  return std::nullopt;
}

// The opening texts are plain ASCII and begin with "[", so only the brackets of the
// tag need comparing, with ASCII letters folded.
bool foldedAt(string_view tag, std::size_t at, string_view text) {
  if (tag.size() - at < text.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = tag[at + i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != text[i]) return false;
  }
  return true;
}

const string_view* entryOf(string_view tag) {
  for (const string_view& t : kTags)
    for (auto at = tag.find('['); at != npos; at = tag.find('[', at + 1))
      if (foldedAt(tag, at, t)) return &t;
  return nullptr;
}

Object& object(const Value& v, const char* member) {
  if (!v.isObject()) throw RuntimeError("EXCEL", 4, "Objeto esperado").operation(member);
  return *v.asObject();
}

Value get(const Value& obj, const char* member) { return object(obj, member).get(member); }
void set(const Value& obj, const char* member, const Value& value) { object(obj, member).set(member, value); }
Value call(const Value& obj, const char* member, Args args) { return object(obj, member).call(member, args); }

std::string removeFirst(string_view s, string_view what) {
  std::string out(s);
  if (auto at = out.find(what); at != std::string::npos) out.erase(at, what.size());
  return out;
}

// The tag without the first occurrence of its entry (exact case) and then its first "]".
std::string argumentOf(string_view tag, string_view entry) {
  std::string out;
  out.reserve(tag.size());
  // "[TCOL(2,3):18,29]" becomes "2,3):18,29", with the ")" left in place. An entry that matched
  // only by folding is not found here, and then just the "]" goes.
  const auto at = tag.find(entry);
  if (at == npos) {
    out = tag;
  } else {
    out.append(tag.substr(0, at));
    out.append(tag.substr(at + entry.size()));
  }
  if (auto close = out.find(']'); close != std::string::npos) out.erase(close, 1);
  return out;
}

std::string withoutChar(string_view s, char drop) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != drop) out += c;
  return out;
}

// "1,11,2)" gives 1, 11, 2: items split at ",", the last ending at ")"; each once.
std::vector<double> columnList(string_view list) {
  if (auto close = list.find(')'); close != npos) list = list.substr(0, close);
  std::vector<double> out;
  for (;;) {
    auto comma = list.find(',');
    // An empty item counts as 0, so "" gives the single column 0 and ",2" gives 0 and 2.
    double n = numberOfText(list.substr(0, comma));
    if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    if (comma == npos) break;
    list = list.substr(comma + 1);
  }
  return out;
}

void setBorders(const Value& range) {
  for (int edge = 1; edge <= 4; ++edge) set(call(range, "Borders", {Value(edge)}), "LineStyle", Value(1));
}

void setFlag(const Value& cell, const char* flag) { set(get(cell, "Font"), flag, Value(true)); }

// A header picture file without a drive is taken from the current folder.
std::string picturePath(const std::string& name) {
  if (name.find(":\\") != std::string::npos || name.starts_with("/")) return name;
  std::string folder = fs::currentFolder();
  return folder + (folder.ends_with("/") ? "" : "/") + name;
}

// Works on text such as "3,1):COR:BRANCO": row 3, column 1, word COR, value BRANCO. The cell is
// fetched before the command is looked at, so coordinates that the sheet refuses raise an error
// even when the command is unknown; otherwise an unknown command changes nothing.
void cellCommand(const Value& sheet, string_view args) {
  const auto close = args.find(')');
  const string_view coords = args.substr(0, close);
  const auto comma = coords.find(',');
  const double row = numberOfText(coords.substr(0, comma));
  const double col = comma == npos ? 0 : numberOfText(coords.substr(comma + 1));
  // Skips the ")" and the ":" after it. The size check covers "1,1)", where nothing follows: close
  // + 2 would lie past the end and substr would throw.
  const string_view command = close == npos || close + 2 > args.size() ? string_view() : args.substr(close + 2);
  const auto colon = command.find(':');
  // Without a colon the word stays empty, so a command that needs a value, such as a bare TEXTO,
  // matches no onWord branch and does nothing.
  const string_view word = colon == npos ? string_view() : command.substr(0, colon);
  const string_view value = colon == npos ? command : command.substr(colon + 1);
  auto onWord = [&](string_view name) { return word.starts_with(name); };
  auto onText = [&](string_view name) { return command.starts_with(name); };

  const Value cell = call(sheet, "Cells", {Value(row), Value(col)});
  std::string v(value);
  if (onWord("TEXTO")) {
    set(cell, "Value", Value(std::move(v)));
  } else if (onWord("DATA")) {
    set(cell, "NumberFormat", Value(dates::format()));
    set(cell, "Value", Value::date(dates::fromText(v)));
  } else if (onWord("NUMERO")) {
    // Affects the display only; the value is read by numberOfText, so "1.234,56" is stored as
    // 1.234.
    static const Value kNumberFormat(std::string("#.##0,00"));
    set(cell, "NumberFormat", kNumberFormat);
    set(cell, "Value", Value(numberOfText(v)));
  } else if (onWord("FORMATO")) {
    const Value current = get(cell, "NumberFormat");
    // A format that the current one already begins with is not set: "#.##" does not shorten
    // "#.##0,00". An empty value begins every text, so it leaves a text format alone too.
    if (!(current.isText() && current.asText().starts_with(v))) set(cell, "NumberFormat", Value(v));
  } else if (onWord("FONT")) {
    set(get(cell, "Font"), "Name", Value(v));
  } else if (onWord("COR")) {
    if (auto index = colourIndexOf(v)) set(get(cell, "Font"), "ColorIndex", Value(*index));
  } else if (onWord("INTERIOR")) {
    if (auto index = colourIndexOf(v)) set(get(cell, "Interior"), "ColorIndex", Value(*index));
  } else if (onWord("FORMULA")) {
    set(cell, "Value", Value("=@" + v));
  } else if (onWord("TAM")) {
    set(get(cell, "Font"), "Size", Value(numberOfText(v)));
  } else if (onText("BORDA")) {
    setBorders(cell);
  } else if (onText("NEGRITO")) {
    setFlag(cell, "Bold");
  } else if (onText("ITALIC")) {
    setFlag(cell, "Italic");
  } else if (onText("SUBLINHADO")) {
    setFlag(cell, "Underline");
  } else if (onText("SOBRESCRITO")) {
    setFlag(cell, "Superscript");
  } else if (onText("SUBSCRITO")) {
    setFlag(cell, "Subscript");
  } else if (onText("SOMBRA")) {
    setFlag(cell, "Shadow");
  } else if (onText("CONTORNO")) {
    setFlag(cell, "OutlineFont");
  } else if (onText("TACHADO")) {
    setFlag(cell, "Strikethrough");
  } else if (onWord("AV")) {
    // value[0] needs a non-empty value, hence the check; just the first letter counts.
    if (auto a = value.empty() ? std::nullopt : verticalAlignment(value[0])) set(cell, "VerticalAlignment", Value(*a));
  } else if (onWord("AH")) {
    if (auto a = value.empty() ? std::nullopt : horizontalAlignment(value[0]))
      set(cell, "HorizontalAlignment", Value(*a));
  } else if (onText("RETORNO")) {
    set(cell, "WrapText", Value(true));
  }
}

void logo(const Value& sheet, string_view args) {
  // args looks like "C, logo.png ": the side letter, one separator, then the name, trimmed of
  // outer blanks. No closing ")" is looked for, so one would become part of the name.
  const std::string file = picturePath(text::allTrim(args.size() > 2 ? args.substr(2) : string_view()));
  const char* picture = nullptr;
  const char* header = nullptr;
  switch (args.empty() ? '\0' : args[0]) {
    case 'C': picture = "CenterHeaderPicture", header = "CenterHeader"; break;
    case 'E': picture = "LeftHeaderPicture", header = "LeftHeader"; break;
    case 'D': picture = "RightHeaderPicture", header = "RightHeader"; break;
    default: return;
  }
  // Both settings are needed: Filename names the picture, and "&G" in the matching header text is
  // the code through which Excel shows it.
  const Value page = get(sheet, "PageSetup");
  set(get(page, picture), "Filename", Value(file));
  set(page, header, Value(text::substituteMacros("&G")));
}

// One bracket tag, already known to begin with one of the dispatched texts.
void carryOut(const Value& sheet, string_view tag, const std::string& args) {
  // These tests mirror kDispatched in applyLineTags; a new kind of tag needs an entry there, one
  // in kTags and a branch here.
  if (tag.starts_with("[FONT:")) {
    set(get(call(sheet, "Cells", {}), "Font"), "Name", Value(args));
  } else if (tag.starts_with("[LINHAS:")) {
    set(get(sheet, "PageSetup"), "PrintTitleRows", Value("$1:$" + args));
  } else if (tag.starts_with("[PAG]")) {
    set(get(sheet, "PageSetup"), "RightHeader", Value(" P\xA0g.:" + text::substituteMacros("&P/&N")));
  } else if (tag.starts_with("[LOGO(")) {
    logo(sheet, args);
  } else if (tag.starts_with("[BORDAS:")) {
    if (args.empty()) return setBorders(call(sheet, "Range", {Value(std::string(":"))}));
    // From "A3C" the outer characters give columns A and C and what is left gives row 3, so the
    // range is "A3:C3". Columns are therefore single letters.
    const char first = args.front(), last = args.back();
    const std::string row = withoutChar(withoutChar(args, first), last);
    setBorders(call(sheet, "Range", {Value(std::string(1, first) + row + ":" + std::string(1, last) + row)}));
  } else if (tag.starts_with("[MESCLA(")) {
    call(call(sheet, "Range", {Value(removeFirst(args, ")"))}), "Merge", {});
  } else if (tag.starts_with("[HCOL(")) {
    auto align = args.empty() ? std::nullopt : horizontalAlignment(args[0]);
    if (!align) return;
    const std::string list = withoutChar(args.size() > 2 ? string_view(args).substr(2) : string_view(), ' ');
    for (double col : columnList(list)) set(call(sheet, "Columns", {Value(col)}), "HorizontalAlignment", Value(*align));
  } else if (tag.starts_with("[TCOL(")) {
    const auto colon = args.find(':');
    // From "2,3):18,29" the width is 18, as the comma ends the number, and columns 2 and 3 get it;
    // with no colon the width is 0.
    const double width = colon == std::string::npos ? 0 : numberOfText(string_view(args).substr(colon + 1));
    const std::string list = withoutChar(string_view(args).substr(0, colon), ' ');
    for (double col : columnList(list)) set(call(sheet, "Columns", {Value(col)}), "ColumnWidth", Value(width));
  } else if (tag.starts_with("[CEL(")) {
    cellCommand(sheet, args);
  }
}

}  // namespace

Value tagList() {
  Array items;
  for (string_view t : kTags) items.emplace_back(std::string(t));
  return Value::array(std::move(items));
}

Value colourTable() {
  Array rows;
  for (const Colour& c : kColours) rows.push_back(Value::array({Value(std::string(c.name)), Value(c.index)}));
  return Value::array(std::move(rows));
}

// Each name is tested for beginning with the given text, not the reverse: "AZUL E" gives 11, but
// "PRETOS" gives none because it is longer than PRETO.
std::optional<int> colourIndexOf(string_view given) {
  const std::string wanted = text::upper(given);
  for (const Colour& c : kColours)
    if (string_view(c.name).starts_with(wanted)) return c.index;
  return std::nullopt;
}

std::optional<int> horizontalAlignment(char letter) {
  return lookUp(std::begin(kHorizontal), std::end(kHorizontal), letter);
}
std::optional<int> verticalAlignment(char letter) { return lookUp(std::begin(kVertical), std::end(kVertical), letter); }

double numberOfText(string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return text::numericValue(s.substr(i));
}

// Tags act as soon as they are found, so when one raises an error the earlier ones of the line
// stay carried out.
void applyLineTags(string_view line, const Value& sheet) {
  for (auto open = line.find('['); open != npos; open = line.find('[')) {
    line = line.substr(open);
    const auto close = line.find(']');
    const string_view tag = close == npos ? line : line.substr(0, close + 1);
    const string_view* entry = entryOf(tag);
    // A bracket text outside kTags ends the line, so "[B][CEL(1,1):TEXTO:x]" writes nothing.
    if (!entry) return;
    static constexpr string_view kDispatched[] = {"[FONT:",   "[LINHAS:", "[PAG]",  "[LOGO(", "[BORDAS:",
                                                  "[MESCLA(", "[HCOL(",   "[TCOL(", "[CEL("};
    if (std::any_of(std::begin(kDispatched), std::end(kDispatched), [&](string_view t) { return tag.starts_with(t); }))
      carryOut(sheet, tag, argumentOf(tag, *entry));
    // The tag holds at least its "[", so each pass shortens the line and the loop ends.
    line = line.substr(tag.size());
  }
}

// Both variables are set before the first call of next. The matching itself uses the constant
// tables, so changing AESTILO or ACORES later does not alter how tags are read.
void runTagLoop(const std::function<bool(std::string& line)>& next, const Value& sheet) {
  vars::assign("AESTILO", tagList());
  vars::assign("ACORES", colourTable());
  std::string line;
  while (next(line)) applyLineTags(line, sheet);
}

}  // namespace tavro::spreadsheet
