/*
 * Draws barcodes and their texts on a print surface. CB() and BARRAS() turn their arguments into a
 * BarcodeRequest, and drawBarcode() works out the sizes, has the encoder make the symbol, fills
 * its bars and adds the texts. CB() draws on the job's current surface and has defaults for most
 * arguments; BARRAS() is given its surface and takes more of them as they come. Font and position
 * belong to the surface, so the text helpers put the font back and drawBarcode() ends at the
 * symbol's origin.
 */
#include "engine/barcodes/barcode_tag.h"

#include <cmath>

#include "engine/job/job_services.h"
#include "engine/job/job_surface.h"
#include "engine/job/job_variables.h"
#include "platform/barcode/zint_encoder.h"
#include "platform/codepage/cp850.h"
#include "runtime/text.h"

namespace tavro::engine {
namespace {

using barcode::Symbology;
using printing::PrintSurface;

constexpr double kModule = 7.2;     // pixels per module at factor 1
constexpr double kOneRowUnit = 16;  // modules per row height of the one-row symbologies

const barcode::Encoder& encoder() {
  // Made at the first use and kept for the later calls.
  static const barcode::ZintEncoder zint;
  return zint;
}

bool isMatrix(Symbology s) {
  return s == Symbology::Pdf417 || s == Symbology::DataMatrix || s == Symbology::QrCode;
}

// The font in force before a text, so that it can be put back.
struct NotedFont {
  std::string face;
  double points;
  // Inches per character as a fraction: {1, 17} is 17 characters to the inch.
  std::pair<int, int> width;
};

NotedFont noteFont(const PrintSurface& s) { return {s.font().spec.face, s.FontPointSize(), s.FontWidth()}; }

void setFont(PrintSurface& s, std::optional<std::string> face, double points, std::pair<int, int> width, int charset) {
  printing::FontChange change;
  change.face = std::move(face);
  change.points = points;
  change.width = width;
  change.charset = charset;
  s.SetFont(change);
}

// The texts are 4 points at 17 characters per inch, in the current face.
void smallFont(PrintSurface& s, int charset) { setFont(s, std::nullopt, 4, {1, 17}, charset); }

void textAt(PrintSurface& s, double x, double y, std::string_view text) {
  s.TextAtFont(whole(x), whole(y), text, std::nullopt, std::nullopt);
}

// The size test also keeps the subtraction from wrapping round when the text is shorter than n.
std::string lastOf(const std::string& text, std::size_t n) {
  return text.size() > n ? text.substr(text.size() - n) : text;
}

// The human-readable text under the bars. P, the body pitch, and G = 4P serve as
// pixel distances whatever the resolution, as the layout was drawn for.
void humanReadable(PrintSurface& s, Symbology symbology, const std::string& code, double x, double y, int c0,
                   double rowHeight, int charset) {
  s.SetPos(whole(x), whole(y + c0));
  const NotedFont noted = noteFont(s);
  // Taken from the noted width, as smallFont() changes the surface's own. With P = 10, G is 40 and
  // the EAN-8 text starts at x + 80.
  const double p = printing::pitchOf(noted.width);
  const double g = 4 * p;
  smallFont(s, charset);
  // LineHeight() is that of the small font here, so this has to come after smallFont().
  const double y2 = y + c0 + rowHeight - s.LineHeight() + 15;
  switch (symbology) {
    case Symbology::Ean8:
      // "12345670" is shown as "1234" and "5670", the second part G after the place where the
      // first ended.
      textAt(s, x + 2 * g, y2, code.substr(0, 4));
      textAt(s, s.PosX() + g, y2, lastOf(code, 4));
      break;
    case Symbology::Ean13:
      // "7891234567895" is shown as "7" to the left of the bars, then "891234" and "567895".
      textAt(s, x - g, y2 - s.LineHeight() / 10.0, code.substr(0, 1));
      // The limit keeps an empty code from making substr() throw.
      textAt(s, s.PosX() + 2 * g + p, y2, code.substr(std::min<std::size_t>(1, code.size()), 6));
      textAt(s, s.PosX() + g, y2, lastOf(code, 6));
      break;
    case Symbology::Pdf417:
    case Symbology::DataMatrix:
    case Symbology::QrCode:
      break;
    default:
      textAt(s, x + p, y2, code);
  }
  // The width comes back whole: a {2, 25} pitch stays 2/25 inch, not 1/12.
  setFont(s, noted.face, noted.points, noted.width, charset);
  // Keeps the job's pitch variable in step with the font just put back.
  jobvar::set(jobvar::kPitch, p);
}

void description(PrintSurface& s, const std::string& text, double x, double y, int charset) {
  const NotedFont noted = noteFont(s);
  smallFont(s, charset);
  textAt(s, x, y, text);
  setFont(s, noted.face, noted.points, noted.width, charset);
  jobvar::set(jobvar::kPitch, printing::pitchOf(noted.width));
}

// NIL comes back as no value, so that the caller can choose its default; anything else must pass
// numberArg().
std::optional<double> optionalNumber(const Value& v, std::string_view routine) {
  if (v.isNil()) return std::nullopt;
  return numberArg(v, routine);
}

std::string textArg(const Value& v, std::string_view routine) {
  // The code after argumentFailure() counts on it not coming back.
  if (!v.isText()) argumentFailure(routine);
  return v.asText();
}

std::optional<std::string> optionalText(const Value& v, std::string_view routine) {
  if (v.isNil()) return std::nullopt;
  return textArg(v, routine);
}

bool logicalArg(const Value& v, std::string_view routine) {
  if (!v.isLogical()) argumentFailure(routine);
  return v.asBool();
}

// Puts the text background back however the drawing ends.
struct OpaqueText {
  explicit OpaqueText(PrintSurface& s) : s_(s) { s_.SetBkMode(2); }
  ~OpaqueText() { s_.SetBkMode(1); }
  PrintSurface& s_;
};

}  // namespace

// Turns an option from 0 to 5 into encoder flags by the table; another number is taken as the
// flags themselves. Option 3 gives 129 and option 16 gives 16. Without an option, CODABAR and
// CODE11 count as option 4, which gives 128, and other types as 0.
unsigned barcodeFlags(const std::string& type, std::optional<double> option) {
  if (!option) {
    const std::string upper = cp850::upper(type);
    option = text::beginsWith(upper, "CODABAR") || text::beginsWith(upper, "CODE11") ? 4 : 0;
  }
  static constexpr unsigned table[] = {0, 1, 65, 129, 128, 64};
  for (unsigned i = 0; i < 6; ++i)
    if (*option == i) return table[i];
  return static_cast<unsigned>(text::toInt64(*option));
}

void drawBarcode(PrintSurface& s, const BarcodeRequest& r, const JobServices& job) {
  const std::string type = cp850::upper(r.type);
  const auto symbology = barcode::findSymbology(type);
  const double b = r.moduleFactor;
  double rowUnit = kOneRowUnit;
  double heightFactor = r.height;
  // A PDF417 row is three modules high. For DataMatrix and QrCode the unit is b, so the row height
  // equals the module width and the cells are square.
  if (symbology == Symbology::Pdf417) rowUnit = 3 * b;
  if (symbology == Symbology::DataMatrix || symbology == Symbology::QrCode) rowUnit = b;
  // The requested height is set aside for these, as it would stretch the cells.
  if (symbology && isMatrix(*symbology)) heightFactor = 1;
  // Read before a text changes the font: humanReadable() places its line by the height of the body
  // font.
  const int c0 = s.CharHeight();
  const double y = r.y.value_or(s.PosY());
  const double x = r.x.value_or(300);
  const double moduleWidth = kModule * b * r.width;
  // A one-row symbol of width 1 and height 1 gets 16 * 7.2 = 115.2 pixels; the module factor does
  // not count in its height.
  const double rowHeight = rowUnit * kModule * r.width * heightFactor;

  // Has to come before `symbology` is read below. Nothing has been drawn and the position has not
  // moved.
  if (!symbology) {
    tell(job, {kInvalidBarcodeType + type});
    return;
  }
  const barcode::Symbol symbol = encoder().create(*symbology, r.code, r.flags);
  // Each run covers whole pixels, one row more than its height, so that stacked rows
  // leave no gap between them.
  symbol.draw(
      [&s](double rx, double ry, double rw, double rh) {
        const int x1 = whole(rx + 0.5), y1 = whole(ry + 0.5);
        // A run of 14.4 by 115.2 pixels gets its right edge 14 past x1 and its bottom edge 116
        // past y1.
        s.FillRect(x1, y1, whole(x1 + std::trunc(rw)), whole(y1 + std::trunc(rh) + 1), 0);
      },
      x, y, moduleWidth, rowHeight);
  // The text is taken from the symbol and not from the request, so it shows the code as the
  // encoder holds it.
  const std::string code = symbol.code();
  const int charset = charsetOfJob();

  // `type` is in upper case by now, which this search needs. The description starts at the same x
  // and y as the bars.
  if (r.description && std::string_view("EAN8.EAN13").find(type) != std::string_view::npos)
    description(s, *r.description, x, y, charset);
  if (r.text) humanReadable(s, *symbology, code, x, y, c0, rowHeight, charset);
  // The texts moved the position, so it is set back to the origin.
  s.SetPos(whole(x), whole(y));
}

Value CB(std::vector<Value>& args, const JobServices& job) {
  constexpr std::string_view routine = "CB";
  PrintSurface& s = requireJobSurface(routine);
  BarcodeRequest r;
  const Value& code = argAt(args, 0);
  // A number cannot carry leading zeros, so a code that starts with 0 has to come as text.
  if (code.isNumber()) r.code = text::numberText(code.asNumber());
  else r.code = textArg(code, routine);

  const Value& position = argAt(args, 1);
  if (position.isNil()) {
    r.x = s.PosX();
    r.y = s.PosY();
  } else {
    // A NIL inside the array is let through: drawBarcode() then takes 300 for x and the current
    // position for y.
    if (!position.isArray() || position.asArray()->size() < 2) argumentFailure(routine);
    r.x = optionalNumber((*position.asArray())[0], routine);
    r.y = optionalNumber((*position.asArray())[1], routine);
  }
  r.type = argAt(args, 2).isNil() ? std::string("EAN13") : textArg(argAt(args, 2), routine);
  const Value& width = argAt(args, 3);
  // The width may also come as text, so "1.5" and 1.5 mean the same.
  r.width = width.isText() ? text::numericValue(width.asText()) : optionalNumber(width, routine).value_or(1);
  // NIL asks for the text under the bars; only .F. leaves it out.
  r.text = argAt(args, 4).isNil() || logicalArg(argAt(args, 4), routine);
  r.height = optionalNumber(argAt(args, 5), routine).value_or(1);
  r.description = optionalText(argAt(args, 6), routine);
  // Needs r.type, which chooses the default option, so the type is read first.
  r.flags = barcodeFlags(r.type, optionalNumber(argAt(args, 9), routine));

  // Made once the arguments are read, so a bad argument leaves the background mode untouched.
  OpaqueText opaque(s);
  drawBarcode(s, r, job);
  return Value();
}

Value BARRAS(std::vector<Value>& args, const JobServices& job) {
  constexpr std::string_view routine = "BARRAS";
  PrintSurface* s = surfaceOf(argAt(args, 0));
  // The surface is used through this pointer below, so a null one has to end here.
  if (!s) argumentFailure(routine);
  BarcodeRequest r;
  r.x = optionalNumber(argAt(args, 1), routine);
  r.y = optionalNumber(argAt(args, 2), routine);
  r.moduleFactor = numberArg(argAt(args, 3), routine);
  r.type = textArg(argAt(args, 4), routine);
  r.code = textArg(argAt(args, 5), routine);
  // These are the encoder's flags as given, without the table of barcodeFlags(): a 3 stays 3 here,
  // where CB() makes it 129. NIL gives 0.
  r.flags = static_cast<unsigned>(text::toInt64(optionalNumber(argAt(args, 6), routine).value_or(0)));
  r.description = optionalText(argAt(args, 7), routine);
  r.height = numberArg(argAt(args, 8), routine);
  r.text = logicalArg(argAt(args, 9), routine);
  r.width = numberArg(argAt(args, 10), routine);
  // No OpaqueText is made here, so the texts are drawn in whatever background mode the surface
  // has.
  drawBarcode(*s, r, job);
  return Value();
}

}  // namespace tavro::engine
