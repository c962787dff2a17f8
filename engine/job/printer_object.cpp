/*
 * Lets run-time code drive a PrintSurface through member names that arrive as strings. Two static
 * tables, one of properties and one of methods, pair an upper-case name with small functions; get,
 * set and call raise the name they are given, look it up and run the entry against the shared
 * surface. Small helpers read the numeric arguments first, turning an empty position or a wrong
 * type into an empty optional or 0. A name found in neither table ends in a no-method error.
 */
#include "engine/job/printer_object.h"

#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "engine/job/job_surface.h"
#include "platform/codepage/cp850.h"
#include "platform/printing/image.h"
#include "runtime/error.h"

namespace tavro {
namespace {

using printing::Colour;
using printing::PrintSurface;

using engine::whole;

// Past the end of the list this answers NIL, so a short call behaves like one whose trailing
// positions are empty and the table entries need no count test. The NIL is static because a
// reference to it is returned.
const Value& arg(const std::vector<Value>& args, std::size_t i) {
  static const Value nil;
  return i < args.size() ? args[i] : nil;
}

// NIL, text or any other type that is not a number gives nullopt, which the callers treat as "not
// given". A fraction is dropped by whole: 4940.7 becomes 4940.
std::optional<int> optInt(const Value& v) {
  if (!v.isNumber()) return std::nullopt;
  return whole(v.asNumber());
}

// Drawing positions: an empty one counts as 0.
int coord(const std::vector<Value>& args, std::size_t i) { return optInt(arg(args, i)).value_or(0); }

// Keeps the low 24 bits: 8716288 (0x850000) passes unchanged, while 16777217 comes out as 1. The
// cast to unsigned comes before the mask so that a negative number wraps in a defined way.
Colour colour(double v) { return static_cast<Colour>(static_cast<std::uint32_t>(whole(v)) & 0xFFFFFFu); }

// A number n is read as the fraction 1/n and an array {m, n} as m/n, both worked out by
// printing::fontWidth. The number 0 becomes {0, 0} directly, without that call. An array shorter
// than two elements gives nullopt, like any other type, and so leaves the width as it is.
std::optional<std::pair<int, int>> width(const Value& v) {
  if (v.isNumber()) return v.asNumber() == 0 ? std::make_pair(0, 0) : printing::fontWidth(1, v.asNumber());
  if (v.isArray() && v.asArray()->size() >= 2) {
    const auto& a = *v.asArray();
    auto part = [&a](std::size_t i) { return a[i].isNumber() ? a[i].asNumber() : 0.0; };
    return printing::fontWidth(part(0), part(1));
  }
  return std::nullopt;
}

// The positions are face, points, width, weight, underline, italic and character set. A field is
// filled only when its argument has the expected type, so .F. switches underline or italic off
// while NIL leaves it alone.
printing::FontChange fontChange(const std::vector<Value>& args) {
  printing::FontChange c;
  if (arg(args, 0).isText()) c.face = arg(args, 0).asText();
  if (arg(args, 1).isNumber()) c.points = arg(args, 1).asNumber();
  c.width = width(arg(args, 2));
  c.weight = optInt(arg(args, 3));
  if (arg(args, 4).isLogical()) c.underline = arg(args, 4).asBool();
  if (arg(args, 5).isLogical()) c.italic = arg(args, 5).asBool();
  c.charset = optInt(arg(args, 6));
  return c;
}


// Gives the pair in the array form that width() accepts, so a width that was read can be passed
// back to SetFont.
Value fontWidth(const PrintSurface& s) {
  auto [m, n] = s.FontWidth();
  return Value::array({Value(m), Value(n)});
}

// Properties: what reading gives, and what assigning does (nullptr: read only).
struct Property {
  // Must be written in upper case, since it is compared with a name that upperName has already
  // raised; an entry in mixed case would not be found.
  const char* name;
  Value (*get)(PrintSurface&);
  void (*set)(PrintSurface&, const Value&);
};

// Makes no type test, unlike optInt: an assigned value goes straight to asNumber, and there is no
// "keep the current value" for an assignment.
int number(const Value& v) { return whole(v.asNumber()); }

const Property kProperties[] = {
    {"LINEHEIGHT", [](PrintSurface& s) { return Value(s.LineHeight()); },
     [](PrintSurface& s, const Value& v) { s.LineHeight(number(v)); }},
    {"PIXELSPERINCHX", [](PrintSurface& s) { return Value(s.PixelsPerInchX()); }, nullptr},
    {"PIXELSPERINCHY", [](PrintSurface& s) { return Value(s.PixelsPerInchY()); }, nullptr},
    {"LEFTMARGIN", [](PrintSurface& s) { return Value(s.LeftMargin()); },
     [](PrintSurface& s, const Value& v) { s.LeftMargin(number(v)); }},
    {"TOPMARGIN", [](PrintSurface& s) { return Value(s.TopMargin()); },
     [](PrintSurface& s, const Value& v) { s.TopMargin(number(v)); }},
    {"RIGHTMARGIN", [](PrintSurface& s) { return Value(s.RightMargin()); },
     [](PrintSurface& s, const Value& v) { s.RightMargin(number(v)); }},
    {"BOTTOMMARGIN", [](PrintSurface& s) { return Value(s.BottomMargin()); },
     [](PrintSurface& s, const Value& v) { s.BottomMargin(number(v)); }},
    {"CHARWIDTH", [](PrintSurface& s) { return Value(s.CharWidth()); }, nullptr},
    {"CHARHEIGHT", [](PrintSurface& s) { return Value(s.CharHeight()); }, nullptr},
    {"FONTNAME", [](PrintSurface& s) { return Value(cp850::fromUtf8(s.FontName())); }, nullptr},
    {"FONTWIDTH", [](PrintSurface& s) { return fontWidth(s); }, nullptr},
    {"FONTPOINTSIZE", [](PrintSurface& s) { return Value(s.FontPointSize()); }, nullptr},
    {"POSX", [](PrintSurface& s) { return Value(s.PosX()); },
     [](PrintSurface& s, const Value& v) { s.PosX(number(v)); }},
    {"POSY", [](PrintSurface& s) { return Value(s.PosY()); },
     [](PrintSurface& s, const Value& v) { s.PosY(number(v)); }},
    {"LANDSCAPE", [](PrintSurface& s) { return Value(s.Landscape()); },
     [](PrintSurface& s, const Value& v) { s.Landscape(v.asBool()); }},
    {"FORMTYPE", [](PrintSurface& s) { return Value(s.FormType()); },
     [](PrintSurface& s, const Value& v) { s.FormType(number(v)); }},
    {"COPIES", [](PrintSurface& s) { return Value(s.Copies()); },
     [](PrintSurface& s, const Value& v) { s.Copies(number(v)); }},
};

// Names to entries, built once: tag actions call these at every tag.
template <typename Entry, std::size_t N>
const Entry* byName(const Entry (&entries)[N], const std::string& upper) {
  // There is one map for each pair of entry type and array length. Property and Method are
  // different types, so their tables stay apart; a second table of the same type and length would
  // be answered from the first one's map. The keys and pointers refer to the table itself, which
  // must therefore have static lifetime.
  static const std::unordered_map<std::string_view, const Entry*> names = [&] {
    std::unordered_map<std::string_view, const Entry*> m;
    for (const auto& e : entries) m.emplace(e.name, &e);
    return m;
  }();
  auto found = names.find(upper);
  return found == names.end() ? nullptr : found->second;
}

const Property* property(const std::string& upper) { return byName(kProperties, upper); }

using Args = std::vector<Value>;
struct Method {
  const char* name;
  Value (*run)(PrintSurface&, Args&);
};

// Entries that pass on a result of the surface answer with it. Those that merely set something
// answer .T. even when the argument was empty and nothing was set.
const Method kMethods[] = {
    {"CREATE", [](PrintSurface& s, Args&) { return Value(s.Create().ok()); }},
    {"STARTDOC", [](PrintSurface& s, Args& a) { return Value(s.StartDoc(arg(a, 0).asText()).ok()); }},
    {"STARTPAGE", [](PrintSurface& s, Args&) { return Value(s.StartPage()); }},
    {"ENDPAGE", [](PrintSurface& s, Args& a) { return Value(s.EndPage(arg(a, 0).asBool())); }},
    {"DESTROY", [](PrintSurface& s, Args&) { return Value(s.Destroy().ok()); }},
    {"SETFONT", [](PrintSurface& s, Args& a) { return Value(s.SetFont(fontChange(a))); }},
    {"SETCOLOR", [](PrintSurface& s, Args& a) {
       if (arg(a, 0).isNumber()) s.SetColor(colour(arg(a, 0).asNumber()));
       return Value(true);
     }},
    {"SETBKMODE", [](PrintSurface& s, Args& a) {
       if (auto m = optInt(arg(a, 0))) s.SetBkMode(*m);
       return Value(true);
     }},
    {"SETPEN", [](PrintSurface& s, Args& a) {
       std::optional<Colour> c;
       if (arg(a, 2).isNumber()) c = colour(arg(a, 2).asNumber());
       // The three positions travel separately, so a call can give the colour alone and leave the
       // first two as nullopt.
       s.SetPen(optInt(arg(a, 0)), optInt(arg(a, 1)), c);
       return Value(true);
     }},
    {"SETPRINTQUALITY", [](PrintSurface& s, Args& a) {
       if (auto q = optInt(arg(a, 0))) s.SetPrintQuality(*q);
       return Value(true);
     }},
    {"SETDUPLEXTYPE", [](PrintSurface& s, Args& a) {
       if (auto d = optInt(arg(a, 0))) s.SetDuplexType(*d);
       return Value(true);
     }},
    {"TEXTOUT", [](PrintSurface& s, Args& a) { return Value(s.TextOut(arg(a, 0).asText())); }},
    {"TEXTOUTAT", [](PrintSurface& s, Args& a) {
       // The position uses optInt and not coord: an empty one reaches the surface as "not given",
       // which differs from 0.
       return Value(s.TextOutAt(optInt(arg(a, 0)), optInt(arg(a, 1)), arg(a, 2).asText()));
     }},
    {"TEXTATFONT", [](PrintSurface& s, Args& a) {
       std::optional<std::string> face;
       if (arg(a, 3).isText()) face = arg(a, 3).asText();
       std::optional<double> points;
       if (arg(a, 4).isNumber()) points = arg(a, 4).asNumber();
       return Value(s.TextAtFont(optInt(arg(a, 0)), optInt(arg(a, 1)), arg(a, 2).asText(), face, points));
     }},
    {"GETTEXTWIDTH", [](PrintSurface& s, Args& a) { return Value(s.GetTextWidth(arg(a, 0).asText())); }},
    {"GETCHARHEIGHT", [](PrintSurface& s, Args&) { return Value(s.CharHeight()); }},
    {"LINE", [](PrintSurface& s, Args& a) {
       return Value(s.Line(coord(a, 0), coord(a, 1), coord(a, 2), coord(a, 3)));
     }},
    {"BOX", [](PrintSurface& s, Args& a) {
       return Value(s.Box(coord(a, 0), coord(a, 1), coord(a, 2), coord(a, 3), coord(a, 4), coord(a, 5)));
     }},
    {"FILLRECT", [](PrintSurface& s, Args& a) {
       // A missing colour means 0, which is black, and not the colour last chosen with SetColor.
       Colour c = arg(a, 4).isNumber() ? colour(arg(a, 4).asNumber()) : 0;
       return Value(s.FillRect(coord(a, 0), coord(a, 1), coord(a, 2), coord(a, 3), c));
     }},
    {"ARC", [](PrintSurface& s, Args& a) {
       return Value(s.Arc(coord(a, 0), coord(a, 1), coord(a, 2), coord(a, 3)));
     }},
    {"ELLIPSE", [](PrintSurface& s, Args& a) {
       return Value(s.Ellipse(coord(a, 0), coord(a, 1), coord(a, 2), coord(a, 3)));
     }},
    // DrawBitmap(file, {x, y, width, height}): .F. when the picture cannot be loaded.
    {"DRAWBITMAP", [](PrintSurface& s, Args& a) {
       const Value& rect = arg(a, 1);
       // The rectangle is checked before the file is read, so a malformed one throws even when the
       // picture is missing too. Elements after the fourth are ignored.
       if (!rect.isArray() || rect.asArray()->size() < 4) throw errors::argument("DRAWBITMAP");
       const auto& r = *rect.asArray();
       const Outcome<printing::Image> picture = printing::loadImage(arg(a, 0).asText());
       if (!picture) return Value(false);
       s.DrawBitmap(picture.value(), optInt(r[0]).value_or(0), optInt(r[1]).value_or(0), optInt(r[2]).value_or(0),
                    optInt(r[3]).value_or(0));
       return Value(true);
     }},
    {"NEWLINE", [](PrintSurface& s, Args&) {
       s.NewLine();
       return Value(true);
     }},
    {"SETPRC", [](PrintSurface& s, Args& a) {
       // An empty row or column counts as 0 here, whereas SETPOS below hands it on as "not given".
       s.SetPRC(coord(a, 0), coord(a, 1));
       return Value(true);
     }},
    {"SETPOS", [](PrintSurface& s, Args& a) {
       s.SetPos(optInt(arg(a, 0)), optInt(arg(a, 1)));
       return Value(true);
     }},
    {"PROW", [](PrintSurface& s, Args&) { return Value(s.PRow()); }},
    {"PCOL", [](PrintSurface& s, Args&) { return Value(s.PCol()); }},
    {"MAXROW", [](PrintSurface& s, Args&) { return Value(s.MaxRow()); }},
    {"MAXCOL", [](PrintSurface& s, Args&) { return Value(s.MaxCol()); }},
};

const Method* method(const std::string& upper) { return byName(kMethods, upper); }

// Raises plain ASCII letters and leaves all other bytes alone, so the result does not depend on
// the locale.
std::string upperName(const std::string& name) {
  std::string out = name;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace

PrinterObject::PrinterObject(std::shared_ptr<printing::PrintSurface> surface) : surface_(std::move(surface)) {}

Value PrinterObject::get(const std::string& name) {
  std::string upper = upperName(name);
  if (const Property* p = property(upper)) return p->get(*surface_);
  // A method without arguments reads like a property (oPrinter:PRow).
  if (const Method* m = method(upper)) {
    // With an empty list the entry sees NIL in all positions. Reading a name in this way really
    // runs the method, so a read of NewLine has its effect on the surface.
    Args none;
    return m->run(*surface_, none);
  }
  throw errors::noMethod(name);
}

void PrinterObject::set(const std::string& name, const Value& value) {
  const Property* p = property(upperName(name));
  // An unknown name, a method name and a read-only property such as CharWidth all end in the same
  // error, which carries the name as the caller wrote it.
  if (!p || !p->set) throw errors::noMethod(name);
  p->set(*surface_, value);
}

Value PrinterObject::call(const std::string& name, std::vector<Value>& args) {
  std::string upper = upperName(name);
  if (const Method* m = method(upper)) return m->run(*surface_, args);
  // A property written with parentheses is read and its arguments are ignored: PosX(5) gives the
  // position and does not assign it.
  if (const Property* p = property(upper)) return p->get(*surface_);
  throw errors::noMethod(name);
}

ObjectRef makePrinterObject(std::shared_ptr<printing::PrintSurface> surface) {
  return std::make_shared<PrinterObject>(std::move(surface));
}

}  // namespace tavro
