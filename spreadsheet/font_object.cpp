/*
 * Gives a range's font its readable and writable members, matched by names in capitals. Reads take
 * the current Style from look(); writes check and convert the value first, then pass edit a small
 * function that changes the Style, so a refused value changes nothing. Plain on/off members share
 * one table in both directions.
 */
#include "spreadsheet/font_object.h"

namespace tavro::spreadsheet::excel {
namespace {

using automation::Style;
using automation::refuse;
namespace xl = automation::xl;

// Ties a member name to the Style field behind it, so a new on/off member needs just one more row
// in kFlags.
struct Flag {
  const char* name;
  bool Style::*field;
};
constexpr Flag kFlags[] = {{"BOLD", &Style::bold},           {"ITALIC", &Style::italic},
                           {"SHADOW", &Style::shadow},       {"OUTLINEFONT", &Style::outline},
                           {"STRIKETHROUGH", &Style::strikethrough},
                           {"SUPERSCRIPT", &Style::superscript}, {"SUBSCRIPT", &Style::subscript}};

}  // namespace

Value FontObject::read(const std::string& n) {
  const Style& s = look();
  if (n == "NAME") return Value(sheet_->styles().textAt(s.font));
  if (n == "SIZE") return Value(s.size);
  if (n == "UNDERLINE") return Value(static_cast<int>(s.underline));
  if (n == "COLORINDEX") return Value(static_cast<int>(s.fontColour));
  for (const Flag& f : kFlags)
    if (n == f.name) return Value(s.*(f.field));
  // Must not return: no value is left to give back for a name that matched nothing.
  unknown(n);
}

void FontObject::write(const std::string& n, const Value& v) {
  if (n == "NAME") {
    std::string face = text(v);
    if (face.empty()) refuse("Nome de fonte vazio");
    // The Style stores a number for the face and not its text; read turns it back with textAt.
    auto id = sheet_->styles().text(face);
    return edit([id](Style& s) { s.font = id; });
  }
  if (n == "SIZE") {
    double size = number(v);
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well. 1
    // and 409 themselves pass.
    if (!(size >= 1 && size <= 409)) refuse("Tamanho de fonte fora de 1 a 409");
    return edit([size](Style& s) { s.size = size; });
  }
  if (n == "UNDERLINE") {
    // A logical picks single underline or none; a number has to be one of the three listed
    // constants.
    int u = v.isLogical() ? (v.asBool() ? xl::kUnderlineSingle : xl::kNone)
                          : oneOf<int>(whole(v), {xl::kNone, xl::kUnderlineSingle, xl::kUnderlineDouble},
                                       "Sublinhado");
    return edit([u](Style& s) { s.underline = static_cast<std::int16_t>(u); });
  }
  if (n == "COLORINDEX") {
    int c = colourIndex(v, xl::kAutomatic);
    return edit([c](Style& s) { s.fontColour = static_cast<std::int16_t>(c); });
  }
  for (const Flag& f : kFlags) {
    if (n != f.name) continue;
    bool on = logical(v);
    bool Style::*field = f.field;
    return edit([field, on](Style& s) {
      s.*field = on;
      // One position at a time: raising a text lowers nothing else.
      if (on && field == &Style::superscript) s.subscript = false;
      if (on && field == &Style::subscript) s.superscript = false;
    });
  }
  unknown(n);
}

}  // namespace tavro::spreadsheet::excel
