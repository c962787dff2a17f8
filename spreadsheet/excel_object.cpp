#include "spreadsheet/excel_object.h"

#include <cmath>

#include "console/console.h"
#include "engine/job/job_services.h"
#include "platform/automation/palette.h"
#include "platform/automation/picture_file.h"
#include "platform/automation/refusal.h"
#include "platform/codepage/cp850.h"
#include "platform/fs/path.h"
#include "runtime/end_signals.h"
#include "runtime/error.h"
#include "spreadsheet/worksheet_preview.h"

namespace tavro::spreadsheet {
namespace {

using automation::Application;
using automation::Refusal;
using automation::Sheet;
using automation::Style;
using automation::Target;
using automation::refuse;
using Args = std::vector<Value>;
namespace xl = automation::xl;

std::string gLastError;

// The day number of 30 December 1899, day 0 of the date serials.
constexpr long kSerialEpoch = 2415019;
// Serials count a 29 February 1900 that never was: dates before March 1900 sit one lower.
constexpr double kFirstTrueSerial = 61;

std::string upperName(const std::string& name) {
  std::string out = name;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

int errorCode(const std::string& name) {
  if (name == automation::kUnknownName) return 1;
  if (name == automation::kBadArgument) return 2;
  if (name == automation::kTypeMismatch) return 3;
  return 4;
}

[[noreturn]] void unknown(const std::string&) { throw Refusal(automation::kUnknownName, "Membro desconhecido"); }

const Value& arg(const Args& args, std::size_t i) {
  static const Value nil;
  return i < args.size() ? args[i] : nil;
}

[[noreturn]] void mismatch(const char* wanted) {
  throw Refusal(automation::kTypeMismatch, std::string("Tipo de valor errado, esperado ") + wanted);
}

double number(const Value& v) {
  if (v.isNumber()) return v.asNumber();
  if (v.isLogical()) return v.asBool() ? -1 : 0;
  mismatch("n\xA3mero");
}

int whole(const Value& v) {
  double n = number(v);
  if (!std::isfinite(n) || std::fabs(n) > 2e9) refuse("N\xA3mero fora dos limites");
  return static_cast<int>(std::lround(n));
}

bool logical(const Value& v) {
  if (v.isLogical()) return v.asBool();
  if (v.isNumber()) return v.asNumber() != 0;
  mismatch("l\xA2gico");
}

std::string text(const Value& v) {
  if (v.isText()) return v.asText();
  if (v.isNumber()) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v.asNumber());
    return buf;
  }
  mismatch("texto");
}

template <class T>
T oneOf(int v, std::initializer_list<int> allowed, const char* what) {
  for (int a : allowed)
    if (a == v) return static_cast<T>(v);
  refuse(std::string(what) + " n\xC6o aceito: " + std::to_string(v));
}

// The base of every automation object: names in any letter case, model failures as
// run-time errors that name the member.
class AutomationObject : public Object {
 public:
  explicit AutomationObject(std::shared_ptr<Application> app) : app_(std::move(app)) {}

  Value get(const std::string& name) final {
    return guard(name, [&] { return read(upperName(name)); });
  }
  void set(const std::string& name, const Value& value) final {
    guard(name, [&] {
      write(upperName(name), value);
      return Value();
    });
  }
  Value call(const std::string& name, Args& args) final {
    return guard(name, [&] { return send(upperName(name), args); });
  }

  const std::shared_ptr<Application>& app() const { return app_; }

 protected:
  virtual Value read(const std::string& name) { unknown(name); }
  virtual void write(const std::string& name, const Value&) { unknown(name); }
  // A call without arguments reads a property.
  virtual Value send(const std::string& name, Args& args) {
    for (const Value& a : args)
      if (!a.isNil()) throw Refusal(automation::kBadArgument, "Argumentos a mais");
    return read(name);
  }

  template <class F>
  Value guard(const std::string& name, F&& op) {
    try {
      return op();
    } catch (const Refusal& f) {
      gLastError = f.name();
      throw RuntimeError("EXCEL", errorCode(f.name()), f.what()).operation(upperName(name));
    }
  }

  std::shared_ptr<Application> app_;
};


// Font, Interior and Border: style properties of what a range reaches.
class StylePart : public AutomationObject {
 public:
  StylePart(std::shared_ptr<Application> app, Sheet* sheet, Target target)
      : AutomationObject(std::move(app)), sheet_(sheet), target_(target) {}

 protected:
  const Style& look() const { return sheet_->style(target_.area.top, target_.area.left); }
  void edit(const std::function<void(Style&)>& fn) { sheet_->editStyle(target_, fn); }

  Sheet* sheet_;
  Target target_;
};

int colourIndex(const Value& v, int none) {
  int i = whole(v);
  if (i == xl::kAutomatic || i == xl::kNone) return none;
  if (i < 1 || i > automation::kPaletteSize) refuse("ColorIndex fora de 1 a 56: " + std::to_string(i));
  return i;
}

class FontObject : public StylePart {
 public:
  using StylePart::StylePart;
  std::string className() const override { return "FONT"; }

 protected:
  struct Flag {
    const char* name;
    bool Style::*field;
  };
  static constexpr Flag kFlags[] = {{"BOLD", &Style::bold},           {"ITALIC", &Style::italic},
                                    {"SHADOW", &Style::shadow},       {"OUTLINEFONT", &Style::outline},
                                    {"STRIKETHROUGH", &Style::strikethrough},
                                    {"SUPERSCRIPT", &Style::superscript}, {"SUBSCRIPT", &Style::subscript}};

  Value read(const std::string& n) override {
    const Style& s = look();
    if (n == "NAME") return Value(sheet_->styles().textAt(s.font));
    if (n == "SIZE") return Value(s.size);
    if (n == "UNDERLINE") return Value(static_cast<int>(s.underline));
    if (n == "COLORINDEX") return Value(static_cast<int>(s.fontColour));
    for (const Flag& f : kFlags)
      if (n == f.name) return Value(s.*(f.field));
    unknown(n);
  }

  void write(const std::string& n, const Value& v) override {
    if (n == "NAME") {
      std::string face = text(v);
      if (face.empty()) refuse("Nome de fonte vazio");
      auto id = sheet_->styles().text(face);
      return edit([id](Style& s) { s.font = id; });
    }
    if (n == "SIZE") {
      double size = number(v);
      if (!(size >= 1 && size <= 409)) refuse("Tamanho de fonte fora de 1 a 409");
      return edit([size](Style& s) { s.size = size; });
    }
    if (n == "UNDERLINE") {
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
};

class InteriorObject : public StylePart {
 public:
  using StylePart::StylePart;
  std::string className() const override { return "INTERIOR"; }

 protected:
  Value read(const std::string& n) override {
    if (n == "COLORINDEX") return Value(static_cast<int>(look().fill));
    unknown(n);
  }
  void write(const std::string& n, const Value& v) override {
    if (n != "COLORINDEX") unknown(n);
    int c = colourIndex(v, xl::kNone);
    edit([c](Style& s) { s.fill = static_cast<std::int16_t>(c); });
  }
};

class BorderObject : public StylePart {
 public:
  BorderObject(std::shared_ptr<Application> app, Sheet* sheet, Target target, int edge)
      : StylePart(std::move(app), sheet, target), edge_(edge) {}
  std::string className() const override { return "BORDER"; }

 protected:
  Value read(const std::string& n) override {
    if (n == "LINESTYLE") return Value(static_cast<int>(look().border[edge_]));
    unknown(n);
  }
  void write(const std::string& n, const Value& v) override {
    if (n != "LINESTYLE") unknown(n);
    int line = oneOf<int>(whole(v), {xl::kContinuous, xl::kDash, xl::kDot, xl::kDouble, xl::kNone}, "Estilo de linha");
    int e = edge_;
    edit([line, e](Style& s) { s.border[e] = static_cast<std::int16_t>(line); });
  }

 private:
  int edge_;
};

class RangeObject : public StylePart {
 public:
  using StylePart::StylePart;
  std::string className() const override { return "RANGE"; }

 protected:
  Value read(const std::string& n) override {
    if (n == "VALUE") return cellValue();
    if (n == "NUMBERFORMAT") return Value(sheet_->styles().textAt(look().numberFormat));
    if (n == "FONT") return part<FontObject>();
    if (n == "INTERIOR") return part<InteriorObject>();
    if (n == "HORIZONTALALIGNMENT") return Value(static_cast<int>(look().horizontal));
    if (n == "VERTICALALIGNMENT") return Value(static_cast<int>(look().vertical));
    if (n == "WRAPTEXT") return Value(look().wrap);
    if (n == "COLUMNWIDTH") return Value(sheet_->width(target_.area.left));
    if (n == "ROW") return Value(target_.area.top);
    if (n == "COLUMN") return Value(target_.area.left);
    if (n == "MERGE") return merge();
    unknown(n);
  }

  void write(const std::string& n, const Value& v) override {
    if (n == "VALUE") return sheet_->setValue(target_, cellValue(v));
    if (n == "NUMBERFORMAT") {
      auto id = sheet_->styles().text(text(v));
      return edit([id](Style& s) { s.numberFormat = id; });
    }
    if (n == "HORIZONTALALIGNMENT") {
      auto a = oneOf<std::int16_t>(whole(v), {xl::kGeneral, xl::kLeft, xl::kCenter, xl::kRight, xl::kJustify,
                                              xl::kDistributed, xl::kCenterAcross, xl::kFill},
                                   "Alinhamento horizontal");
      return edit([a](Style& s) { s.horizontal = a; });
    }
    if (n == "VERTICALALIGNMENT") {
      auto a = oneOf<std::int16_t>(whole(v), {xl::kTop, xl::kCenter, xl::kBottom, xl::kJustify, xl::kDistributed},
                                   "Alinhamento vertical");
      return edit([a](Style& s) { s.vertical = a; });
    }
    if (n == "WRAPTEXT") {
      bool on = logical(v);
      return edit([on](Style& s) { s.wrap = on; });
    }
    if (n == "COLUMNWIDTH") return sheet_->setWidth(target_, number(v));
    unknown(n);
  }

  Value send(const std::string& n, Args& args) override {
    if (n == "BORDERS") {
      int i = whole(arg(args, 0));
      if (i < 1 || i > automation::kEdges) refuse("Borda fora de 1 a 4: " + std::to_string(i));
      return Value(ObjectRef(std::make_shared<BorderObject>(app_, sheet_, target_, i - 1)));
    }
    return StylePart::send(n, args);
  }

 private:
  template <class P>
  Value part() {
    return Value(ObjectRef(std::make_shared<P>(app_, sheet_, target_)));
  }

  Value merge() {
    if (target_.kind != Target::Cells) refuse("Mesclar s\xA2 aceita um intervalo de c\x82lulas");
    sheet_->merge(target_.area);
    return Value(true);
  }

  Value cellValue() const {
    automation::CellValue c = sheet_->value(target_.area.top, target_.area.left);
    switch (c.kind) {
      case automation::CellKind::Blank: return Value();
      case automation::CellKind::Number: return Value(c.number);
      case automation::CellKind::Text: return Value(c.text);
      case automation::CellKind::Formula: return Value("=" + c.text);
      case automation::CellKind::Logical: return Value(c.number != 0);
      case automation::CellKind::Date: {
        double serial = c.number < kFirstTrueSerial ? c.number + 1 : c.number;
        return Value::date(static_cast<long>(serial) + kSerialEpoch);
      }
    }
    return Value();
  }

  static automation::CellValue cellValue(const Value& v) {
    using automation::CellKind;
    automation::CellValue c;
    switch (v.type()) {
      case Value::Type::Nil: return c;
      case Value::Type::Number:
        if (!std::isfinite(v.asNumber())) refuse("N\xA3mero inv\xA0lido para uma c\x82lula");
        c.kind = CellKind::Number;
        c.number = v.asNumber();
        return c;
      case Value::Type::Logical: c.kind = CellKind::Logical; c.number = v.asBool(); return c;
      case Value::Type::Date: {
        if (v.asDate() == 0) return c;  // the empty date leaves the cell empty
        double serial = static_cast<double>(v.asDate() - kSerialEpoch);
        if (serial < kFirstTrueSerial) serial -= 1;
        if (serial < 1) refuse("Data anterior a 1900");
        c.kind = CellKind::Date;
        c.number = serial;
        return c;
      }
      case Value::Type::Text: {
        const std::string& t = v.asText();
        if (t.size() > 1 && t[0] == '=') {
          // "=@" asks for implicit intersection, which is what a stored formula does.
          c.kind = CellKind::Formula;
          c.text = t.substr(t[1] == '@' ? 2 : 1);
          if (c.text.empty()) refuse("F\xA2rmula vazia");
        } else {
          if (t.size() > 32767) refuse("Texto maior que 32767 caracteres");
          c.kind = CellKind::Text;
          c.text = t;
        }
        return c;
      }
      default: mismatch("n\xA3mero, texto, data ou l\xA2gico");
    }
  }
};

class HeaderPictureObject : public AutomationObject {
 public:
  HeaderPictureObject(std::shared_ptr<Application> app, Sheet* sheet, int part)
      : AutomationObject(std::move(app)), sheet_(sheet), part_(part) {}
  std::string className() const override { return "GRAPHIC"; }

 protected:
  Value read(const std::string& n) override {
    if (n == "FILENAME") return Value(sheet_->page().headerPicture[part_]);
    unknown(n);
  }
  void write(const std::string& n, const Value& v) override {
    if (n != "FILENAME") unknown(n);
    std::string path = fs::mapPath(text(v));
    if (auto why = automation::pictureProblem(path)) refuse(*why + ": " + text(v));
    sheet_->page().headerPicture[part_] = path;
  }

 private:
  Sheet* sheet_;
  int part_;
};

class PageSetupObject : public AutomationObject {
 public:
  PageSetupObject(std::shared_ptr<Application> app, Sheet* sheet) : AutomationObject(std::move(app)), sheet_(sheet) {}
  std::string className() const override { return "PAGESETUP"; }

 protected:
  struct Margin {
    const char* name;
    double automation::PageSetup::*field;
  };
  static constexpr Margin kMargins[] = {
      {"LEFTMARGIN", &automation::PageSetup::leftMargin},     {"RIGHTMARGIN", &automation::PageSetup::rightMargin},
      {"TOPMARGIN", &automation::PageSetup::topMargin},       {"BOTTOMMARGIN", &automation::PageSetup::bottomMargin},
      {"HEADERMARGIN", &automation::PageSetup::headerMargin}, {"FOOTERMARGIN", &automation::PageSetup::footerMargin}};
  static constexpr const char* kHeaders[] = {"LEFTHEADER", "CENTERHEADER", "RIGHTHEADER"};
  static constexpr const char* kPictures[] = {"LEFTHEADERPICTURE", "CENTERHEADERPICTURE", "RIGHTHEADERPICTURE"};

  Value read(const std::string& n) override {
    automation::PageSetup& p = sheet_->page();
    if (n == "ORIENTATION") return Value(p.orientation);
    if (n == "DRAFT") return Value(p.draft);
    if (n == "PAPERSIZE") return Value(p.paperSize);
    if (n == "PRINTTITLEROWS") return Value(p.printTitleRows);
    for (const Margin& m : kMargins)
      if (n == m.name) return Value(p.*(m.field));
    for (int i = 0; i < automation::kHeaderParts; ++i) {
      if (n == kHeaders[i]) return Value(p.header[i]);
      if (n == kPictures[i]) return Value(ObjectRef(std::make_shared<HeaderPictureObject>(app_, sheet_, i)));
    }
    unknown(n);
  }

  void write(const std::string& n, const Value& v) override {
    automation::PageSetup& p = sheet_->page();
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
      std::string rows = v.isNil() ? std::string() : text(v);
      if (rows.empty()) {
        p.titleRows.reset();
      } else {
        auto parsed = automation::parseRows(rows);
        if (!parsed) refuse("Linhas de t\xA1tulo inv\xA0lidas: " + rows);
        p.titleRows = parsed;
      }
      p.printTitleRows = rows;
      return;
    }
    for (const Margin& m : kMargins) {
      if (n != m.name) continue;
      double points = number(v);
      if (!(points >= 0 && points <= 1000)) refuse("Margem fora de 0 a 1000 pontos");
      p.*(m.field) = points;
      return;
    }
    for (int i = 0; i < automation::kHeaderParts; ++i) {
      if (n != kHeaders[i]) continue;
      std::string h = v.isNil() ? std::string() : text(v);
      if (h.size() > 255) refuse("Cabe\x87" "alho maior que 255 caracteres");
      p.header[i] = h;
      return;
    }
    unknown(n);
  }

 private:
  Sheet* sheet_;
};

void checkRow(int row) {
  if (row < 1 || row > automation::kMaxRow) refuse("Linha fora de 1 a 1048576: " + std::to_string(row));
}
void checkColumn(int col) {
  if (col < 1 || col > automation::kMaxColumn) refuse("Coluna fora de 1 a 16384: " + std::to_string(col));
}

class SheetObject : public AutomationObject {
 public:
  SheetObject(std::shared_ptr<Application> app, Sheet* sheet) : AutomationObject(std::move(app)), sheet_(sheet) {}
  std::string className() const override { return "WORKSHEET"; }

 protected:
  Value read(const std::string& n) override {
    if (n == "CELLS") return range(Target::sheet());
    if (n == "COLUMNS") return range(Target::columns(1, automation::kMaxColumn));
    if (n == "PAGESETUP") return Value(ObjectRef(std::make_shared<PageSetupObject>(app_, sheet_)));
    if (n == "NAME") return Value(sheet_->name());
    if (n == "PRINTOUT" || n == "PRINTPREVIEW") {
      Args none;
      return send(n, none);
    }
    unknown(n);
  }

  Value send(const std::string& n, Args& args) override {
    if (n == "CELLS") {
      if (args.empty()) return range(Target::sheet());
      if (args.size() != 2) throw Refusal(automation::kBadArgument, "Cells pede linha e coluna");
      int row = whole(arg(args, 0)), col = whole(arg(args, 1));
      checkRow(row);
      checkColumn(col);
      return range(Target::cells({row, col, row, col}));
    }
    if (n == "RANGE") {
      std::string address = text(arg(args, 0));
      auto area = automation::parseArea(address);
      if (!area) refuse("Endere\x87o de intervalo inv\xA0lido: " + address);
      return range(Target::cells(*area));
    }
    if (n == "COLUMNS") {
      if (args.empty() || arg(args, 0).isNil()) return range(Target::columns(1, automation::kMaxColumn));
      return range(columns(arg(args, 0)));
    }
    if (n == "PRINTOUT") {
      const Value& copies = arg(args, 2);
      int count = copies.isNil() ? 1 : whole(copies);
      if (count < 1 || count > 999) refuse("C\xA2pias fora de 1 a 999: " + std::to_string(count));
      app_->printOut(*sheet_, count);
      return Value(true);
    }
    if (n == "PRINTPREVIEW") {
      app_->preview(*sheet_);
      return Value(true);
    }
    return AutomationObject::send(n, args);
  }

 private:
  Value range(Target t) { return Value(ObjectRef(std::make_shared<RangeObject>(app_, sheet_, t))); }

  static Target columns(const Value& which) {
    if (which.isText()) {
      // "B" or "B:D"
      const std::string& s = which.asText();
      auto colon = s.find(':');
      auto first = automation::parseArea(s.substr(0, colon) + "1");
      auto last = colon == std::string::npos ? first : automation::parseArea(s.substr(colon + 1) + "1");
      if (!first || !last) refuse("Colunas inv\xA0lidas: " + s);
      return Target::columns(std::min(first->left, last->left), std::max(first->left, last->left));
    }
    int col = whole(which);
    checkColumn(col);
    return Target::columns(col, col);
  }

  Sheet* sheet_;
};

class WorkbookObject : public AutomationObject {
 public:
  WorkbookObject(std::shared_ptr<Application> app, automation::Workbook* book)
      : AutomationObject(std::move(app)), book_(book) {}
  std::string className() const override { return "WORKBOOK"; }

 protected:
  Value read(const std::string& n) override {
    if (n == "ACTIVESHEET") return Value(ObjectRef(std::make_shared<SheetObject>(app_, &book_->activeSheet())));
    if (n == "NAME") return Value(book_->name());
    unknown(n);
  }
  Value send(const std::string& n, Args& args) override {
    if (n == "SAVEAS") {
      std::string path = text(arg(args, 0));
      if (path.empty()) refuse("Nome de arquivo vazio");
      app_->saveAs(*book_, path);
      return Value(true);
    }
    return AutomationObject::send(n, args);
  }

 private:
  automation::Workbook* book_;
};

class WorkbooksObject : public AutomationObject {
 public:
  using AutomationObject::AutomationObject;
  std::string className() const override { return "WORKBOOKS"; }

 protected:
  Value read(const std::string& n) override {
    if (n == "COUNT") return Value(static_cast<int>(app_->workbookCount()));
    if (n == "ADD") return Value(ObjectRef(std::make_shared<WorkbookObject>(app_, &app_->addWorkbook())));
    unknown(n);
  }
};

class ApplicationObject : public AutomationObject {
 public:
  using AutomationObject::AutomationObject;
  std::string className() const override { return "APPLICATION"; }

 protected:
  Value read(const std::string& n) override {
    if (n == "WORKBOOKS") return Value(ObjectRef(std::make_shared<WorkbooksObject>(app_)));
    if (n == "ACTIVEWORKBOOK") {
      automation::Workbook* book = app_->activeWorkbook();
      if (!book) return Value();
      return Value(ObjectRef(std::make_shared<WorkbookObject>(app_, book)));
    }
    if (n == "ACTIVESHEET") {
      automation::Workbook* book = app_->activeWorkbook();
      if (!book) return Value();
      return Value(ObjectRef(std::make_shared<SheetObject>(app_, &book->activeSheet())));
    }
    if (n == "DISPLAYALERTS") return Value(app_->displayAlerts);
    if (n == "VISIBLE") return Value(app_->visible);
    if (n == "ACTIVEPRINTER") return Value(app_->activePrinter());
    if (n == "QUIT") {
      app_->quit();
      return Value();
    }
    unknown(n);
  }
  void write(const std::string& n, const Value& v) override {
    if (n == "DISPLAYALERTS") {
      app_->displayAlerts = logical(v);
      return;
    }
    if (n == "VISIBLE") {
      app_->visible = logical(v);
      return;
    }
    if (n == "ACTIVEPRINTER") return app_->setActivePrinter(text(v));
    unknown(n);
  }
};

}  // namespace

ObjectRef createExcelApplication(automation::Services services) {
  gLastError.clear();
  return std::make_shared<ApplicationObject>(std::make_shared<Application>(std::move(services)));
}

ObjectRef createExcelApplication() {
  automation::Services services = automation::systemServices();
  // A signal that ends the program ends a conversion under way too.
  if (auto* libreOffice = dynamic_cast<automation::LibreOfficeConverter*>(services.converter.get()))
    libreOffice->stopWhen([] { return pendingEndSignal() != 0; });
  services.preview = [](const Sheet& sheet, const automation::ComputedTexts& computed) {
    showWorksheetPreview(console::current(), sheet, computed);
  };
  // The built-in PDF printer's file is told the same way as a report's.
  services.submit = [submit = services.submit](const std::string& printer, int fd, const printing::JobSettings& job) {
    Outcome<printing::Delivery> sent = submit(printer, fd, job);
    const auto& told = engine::jobServices().written;
    if (sent && !sent.value().written.empty() && told) told(sent.value());
    return sent;
  };
  return createExcelApplication(std::move(services));
}

std::string lastAutomationError() { return gLastError; }

std::shared_ptr<Application> applicationOf(const Value& v) {
  if (!v.isObject()) return nullptr;
  if (auto* a = dynamic_cast<ApplicationObject*>(v.asObject().get())) return a->app();
  return nullptr;
}

}  // namespace tavro::spreadsheet
