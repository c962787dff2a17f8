/*
 * Maps member names onto the PageSetup structure owned by the sheet, so every wrapper of the same
 * sheet sees the same settings. Reads return the stored fields; writes convert and check first,
 * then assign. Names missing from the if chain are looked up in the margin and header tables, and
 * what is left is refused.
 */
#include "spreadsheet/page_setup_object.h"

#include "platform/automation/address.h"
#include "spreadsheet/header_picture_object.h"

namespace tavro::spreadsheet::excel {
namespace {

using automation::PageSetup;
using automation::refuse;
namespace xl = automation::xl;

// Pairs a member name with a pointer to its field, so one table serves both read and write.
struct Margin {
  const char* name;
  double PageSetup::*field;
};
constexpr Margin kMargins[] = {
    {"LEFTMARGIN", &PageSetup::leftMargin},     {"RIGHTMARGIN", &PageSetup::rightMargin},
    {"TOPMARGIN", &PageSetup::topMargin},       {"BOTTOMMARGIN", &PageSetup::bottomMargin},
    {"HEADERMARGIN", &PageSetup::headerMargin}, {"FOOTERMARGIN", &PageSetup::footerMargin}};
// The position in this list and in the next is the header part index, so both need the same order
// and kHeaderParts entries.
constexpr const char* kHeaders[] = {"LEFTHEADER", "CENTERHEADER", "RIGHTHEADER"};
constexpr const char* kPictures[] = {"LEFTHEADERPICTURE", "CENTERHEADERPICTURE", "RIGHTHEADERPICTURE"};

}  // namespace

Value PageSetupObject::read(const std::string& n) {
  PageSetup& p = sheet_->page();
  if (n == "ORIENTATION") return Value(p.orientation);
  if (n == "DRAFT") return Value(p.draft);
  if (n == "PAPERSIZE") return Value(p.paperSize);
  if (n == "PRINTTITLEROWS") return Value(p.printTitleRows);
  for (const Margin& m : kMargins)
    if (n == m.name) return Value(p.*(m.field));
  for (int i = 0; i < automation::kHeaderParts; ++i) {
    if (n == kHeaders[i]) return Value(p.header[i]);
    // Each read makes a new wrapper for part i. Pictures are missing from write, so assigning to
    // one is refused as unknown.
    if (n == kPictures[i]) return Value(ObjectRef(std::make_shared<HeaderPictureObject>(app_, sheet_, i)));
  }
  unknown(n);
}

void PageSetupObject::write(const std::string& n, const Value& v) {
  PageSetup& p = sheet_->page();
  if (n == "ORIENTATION") {
    p.orientation = oneOf<int>(whole(v), {xl::kPortrait, xl::kLandscape}, "Orienta\x87\xC6o");
    return;
  }
  if (n == "DRAFT") {
    p.draft = logical(v);
    return;
  }
  if (n == "PAPERSIZE") {
    int paper = whole(v);
    if (paper < 1 || paper > 118) refuse("Tamanho de papel n\xC6o aceito: " + std::to_string(paper));
    p.paperSize = paper;
    return;
  }
  if (n == "PRINTTITLEROWS") {
    // NIL and the empty text both clear the title rows.
    std::string rows = v.isNil() ? std::string() : text(v);
    if (rows.empty()) {
      p.titleRows.reset();
    } else {
      auto parsed = automation::parseRows(rows);
      // Parsing comes before either field is set, so refused text leaves the parsed rows and the
      // stored text in agreement.
      if (!parsed) refuse("Linhas de t\xA1tulo inv\xA0lidas: " + rows);
      p.titleRows = parsed;
    }
    p.printTitleRows = rows;
    return;
  }
  for (const Margin& m : kMargins) {
    if (n != m.name) continue;
    double points = number(v);
    // Written as a negated range test so that NaN, for which every comparison is false, is refused
    // too.
    if (!(points >= 0 && points <= 1000)) refuse("Margem fora de 0 a 1000 pontos");
    p.*(m.field) = points;
    return;
  }
  for (int i = 0; i < automation::kHeaderParts; ++i) {
    if (n != kHeaders[i]) continue;
    std::string h = v.isNil() ? std::string() : text(v);
    // The literal is in two pieces because a hex escape takes in every hex digit after it, and the
    // "a" that follows is one.
    if (h.size() > 255) refuse("Cabe\x87" "alho maior que 255 caracteres");
    p.header[i] = h;
    return;
  }
  unknown(n);
}

}  // namespace tavro::spreadsheet::excel
