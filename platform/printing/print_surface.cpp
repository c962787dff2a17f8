/*
 * Keeps the state of a print job and passes drawing calls to a DrawBackend. The expected order is
 * Create, StartDoc, drawing with optional StartPage and EndPage, then Destroy, after which Create
 * is needed again. A page is first only opened, taking a snapshot of paper, orientation, duplex
 * and quality; it reaches the backend through markPage when something is drawn or the page is
 * ended. Drawing methods go through beginDrawing for this, and text also moves the current
 * position.
 */
#include "platform/printing/print_surface.h"

#include <algorithm>

namespace tavro::printing {
namespace {

// Division with the run-time's rule: by zero yields 0.
int divide(long a, long b) { return b == 0 ? 0 : static_cast<int>(a / b); }

}  // namespace

PrintSurface::PrintSurface(std::unique_ptr<DrawBackend> backend, DeviceInfo device)
    : backend_(std::move(backend)), device_(std::move(device)) {
  landscape_ = device_.landscape;
  paper_ = device_.paper;
  copies_ = std::max(1, device_.copies);
  duplex_ = device_.duplex;
  quality_ = device_.quality;
  font_ = loadFont(FontSpec{});
}

PrintSurface::~PrintSurface() {
  if (docOpen_) backend_->abandon();
}

Margins PrintSurface::marginsOf(int paper) const {
  auto found = device_.paperMargins.find(paper);
  return found != device_.paperMargins.end() ? found->second : device_.margins;
}

PageFormat PrintSurface::pageFormat() const {
  PageFormat page;
  // An unknown paper falls back to the device's paper, then to A4, so page.paper may differ from
  // the number set with FormType.
  const PaperSize* size = paperByCode(paper_);
  if (!size) size = paperByCode(device_.paper);
  if (!size) size = paperByCode(kPaperA4);
  page.paper = size->code;
  page.landscape = landscape_;
  page.width = landscape_ ? size->height : size->width;
  page.height = landscape_ ? size->width : size->height;
  // The border turns with the sheet: its left side is the portrait sheet's bottom.
  Margins m = marginsOf(size->code);
  // With portrait margins of 10 left, 20 top, 30 right and 40 bottom, landscape gets 40, 10, 20
  // and 30 in that order.
  if (landscape_) m = {m.bottom, m.left, m.top, m.right};
  page.originX = m.left;
  page.originY = m.top;
  page.printableWidth = page.width - m.left - m.right;
  page.printableHeight = page.height - m.top - m.bottom;
  return page;
}

// Takes long long so that callers can add or multiply before the limit applies: 16777000 + 500 is
// held at 16777216.
int clampCoord(long long v) {
  return static_cast<int>(std::clamp<long long>(v, -kCoordLimit, kCoordLimit));
}

namespace {
template <class... Ints>
void clampAll(Ints&... v) {
  ((v = clampCoord(v)), ...);
}
}  // namespace

Status PrintSurface::Create() {
  if (!device_.available)
    return Error::refused(device_.unavailableReason.empty() ? "impressora n\xC6o encontrada: " + device_.printer
                                                            : device_.unavailableReason);
  applied_ = pageFormat();
  appliedDuplex_ = duplex_;
  appliedQuality_ = quality_;
  // The printer's offsets are the margins, as the device reports them.
  int horzres = applied_.printableWidth;
  int vertres = applied_.printableHeight;
  // Margins are taken from the page format only here. A later change of paper or orientation
  // alters the format given to the backend at the next page start, not these four values.
  left_ = applied_.originX;
  top_ = applied_.originY;
  right_ = horzres - left_ + 1;
  bottom_ = vertres - top_ + 1;
  lineHeight_ = kUnitsPerInch / 6;
  font_ = loadFont(FontSpec{});
  x_ = left_;
  y_ = top_;
  created_ = true;
  return {};
}

Status PrintSurface::StartDoc(const std::string& name) {
  if (!created_ || docOpen_) return Error::invalid(created_ ? "documento j\xA0 iniciado" : "impressora n\xC6o criada");
  // Opened before any state changes, so a refusal leaves the surface ready for another StartDoc.
  if (Status opened = backend_->open(name); !opened) return opened;
  title_ = name;
  docOpen_ = true;
  drawn_ = false;
  pages_ = 0;
  beginPage();
  x_ = left_;
  y_ = top_;
  return {};
}

// Tells the backend nothing. Properties set after StartDoc miss the first page unless StartPage is
// called while it is still empty, which takes a new snapshot.
void PrintSurface::beginPage() {
  applied_ = pageFormat();
  appliedDuplex_ = duplex_;
  appliedQuality_ = quality_;
  pageOpen_ = true;
  pageMarked_ = false;
}

// The device sees a page once something is drawn on it or once it is ended: a page
// ended with nothing on it is still a sheet. Only a page start asked for again on a
// page still empty (a duplex tag before any output) begins no sheet of its own.
void PrintSurface::markPage() {
  if (pageMarked_) return;
  backend_->beginPage(applied_);
  pageMarked_ = true;
  ++pages_;
}

void PrintSurface::closePage(bool keepEmpty) {
  // Marking comes first so that the backend gets a beginPage for each endPage, even for a blank
  // sheet.
  if (pageOpen_ && keepEmpty) markPage();
  if (pageOpen_ && pageMarked_) backend_->endPage();
  pageOpen_ = pageMarked_ = false;
}

bool PrintSurface::StartPage() {
  if (!docOpen_) return false;
  closePage(false);
  beginPage();
  x_ = left_;
  y_ = top_;
  return true;
}

// Without startNext no page is open afterwards; the next drawing call opens one through
// beginDrawing and keeps the current position, whereas StartPage returns it to the margins.
bool PrintSurface::EndPage(bool startNext) {
  if (!docOpen_) return false;
  closePage(true);
  if (startNext) return StartPage();
  return true;
}

Outcome<Delivery> PrintSurface::Destroy() {
  Outcome<Delivery> delivered = Delivery{};
  if (docOpen_) {
    // drawn_ decides, not the page count: a document whose pages were ended without any output is
    // abandoned.
    if (drawn_) {
      // Output that marked nothing (empty texts) still makes one page.
      if (pages_ == 0 && !pageOpen_) beginPage();
      // A blank page opened after the last output is delivered too: TextOut, EndPage(true) and
      // Destroy give two pages.
      closePage(true);
      DocumentOptions job;
      job.title = title_;
      // Copies are read as they stand now, while duplex, quality and paper are those of the last
      // page start.
      job.copies = copies_;
      job.duplex = appliedDuplex_;
      job.quality = appliedQuality_;
      job.paper = applied_.paper;
      delivered = backend_->close(job);
    } else {
      backend_->abandon();
    }
  }
  docOpen_ = pageOpen_ = pageMarked_ = false;
  created_ = false;
  return delivered;
}

bool PrintSurface::beginDrawing() {
  if (!docOpen_) return false;
  if (!pageOpen_) beginPage();
  markPage();
  drawn_ = true;
  return true;
}

bool PrintSurface::SetFont(const FontChange& c) {
  FontSpec spec = font_->spec;
  if (c.face) spec.face = *c.face;
  if (c.points) spec.points = *c.points;
  if (c.width) {
    spec.widthNum = c.width->first;
    spec.widthDen = c.width->second;
  }
  if (c.weight) spec.weight = *c.weight < 1 ? 400 : *c.weight;
  if (c.underline) spec.underline = *c.underline;
  if (c.italic) spec.italic = *c.italic;
  if (c.charset) spec.charset = *c.charset;
  if (!(spec == font_->spec)) font_ = loadFont(spec);  // the same spec is the same font
  return true;
}

void PrintSurface::SetPen(std::optional<int> style, std::optional<int> width, std::optional<Colour> colour) {
  if (style) pen_.style = *style;
  if (width) pen_.width = clampCoord(*width);
  if (colour) pen_.colour = *colour;
}

bool PrintSurface::drawText(std::string_view text) {
  if (!docOpen_) return false;
  if (text.empty()) {  // counts as output, begins no page
    drawn_ = true;
    return true;
  }
  beginDrawing();
  TextRun run;
  run.x = x_;
  run.bottom = y_;
  run.width = font_->textWidth(text);
  run.text = text;
  run.font = font_.get();
  run.colour = textColour_;
  run.opaque = bkMode_ == 2;
  backend_->text(run);
  x_ = clampCoord(static_cast<long long>(x_) + run.width);
  return true;
}

bool PrintSurface::TextOut(std::string_view text) { return drawText(text); }

bool PrintSurface::TextOutAt(std::optional<int> x, std::optional<int> y, std::string_view text) {
  SetPos(x, y);
  return drawText(text);
}

bool PrintSurface::TextAtFont(std::optional<int> x, std::optional<int> y, std::string_view text,
                              const std::optional<std::string>& face, std::optional<double> points) {
  SetPos(x, y);
  if (!face) return drawText(text);
  // Sharing ownership keeps the earlier font alive while SetFont replaces font_, and restoring it
  // needs no reload. Points given without a face are ignored.
  auto saved = font_;
  FontChange change;
  change.face = face;
  change.points = points;
  SetFont(change);
  bool ok = drawText(text);
  font_ = saved;
  return ok;
}

int PrintSurface::GetTextWidth(std::string_view text) const { return font_->textWidth(text); }

bool PrintSurface::Line(int x1, int y1, int x2, int y2) {
  if (!beginDrawing()) return false;
  clampAll(x1, y1, x2, y2);
  backend_->line(x1, y1, x2, y2, pen_);
  return true;
}

bool PrintSurface::Box(int x1, int y1, int x2, int y2, int w, int h) {
  if (!beginDrawing()) return false;
  clampAll(x1, y1, x2, y2, w, h);
  if (w == 0 || h == 0) w = h = 0;
  backend_->box(x1, y1, x2, y2, w, h, pen_);
  return true;
}

bool PrintSurface::FillRect(int x1, int y1, int x2, int y2, Colour colour) {
  if (!beginDrawing()) return false;
  clampAll(x1, y1, x2, y2);
  backend_->fill(x1, y1, x2, y2, colour);
  return true;
}

bool PrintSurface::Arc(int x1, int y1, int x2, int y2) {
  if (!beginDrawing()) return false;
  clampAll(x1, y1, x2, y2);
  backend_->ellipse(x1, y1, x2, y2, pen_, false);
  return true;
}

bool PrintSurface::Ellipse(int x1, int y1, int x2, int y2) {
  if (!beginDrawing()) return false;
  clampAll(x1, y1, x2, y2);
  backend_->ellipse(x1, y1, x2, y2, pen_, true);
  return true;
}

bool PrintSurface::DrawBitmap(const Image& picture, int x, int y, int w, int h) {
  if (!beginDrawing()) return false;
  clampAll(x, y, w, h);
  // An empty rectangle or picture is not drawn, but beginDrawing has already marked the page and
  // counted it as output.
  if (w > 0 && h > 0 && picture.width > 0 && picture.height > 0) backend_->picture(picture, x, y, w, h);
  return true;
}

// Does not start a page when y_ passes the bottom margin; that is left to the caller.
void PrintSurface::NewLine() {
  x_ = left_;
  y_ = clampCoord(static_cast<long long>(y_) + lineHeight_);
}

// PRow and PCol undo this. With top margin 50 and line height 100, row 3 gives y 350, and PRow
// returns (350 - 50) / 100 = 3.
void PrintSurface::SetPRC(int row, int column) {
  x_ = clampCoord(static_cast<long long>(column) * CharWidth() + left_);
  y_ = clampCoord(static_cast<long long>(row) * lineHeight_ + top_);
}

void PrintSurface::SetPos(std::optional<int> x, std::optional<int> y) {
  if (x) x_ = clampCoord(*x);
  if (y) y_ = clampCoord(*y);
}

int PrintSurface::PRow() const { return divide(static_cast<long>(y_) - top_, lineHeight_); }
int PrintSurface::PCol() const { return divide(static_cast<long>(x_) - left_, CharWidth()); }
// The last row, counted from zero: top 100, bottom 6499 and line height 100 hold 6400 / 100 = 64
// rows, so the result is 63. While the line height is still zero the result is -1.
int PrintSurface::MaxRow() const { return divide(static_cast<long>(bottom_) - top_ + 1, lineHeight_) - 1; }
int PrintSurface::MaxCol() const { return divide(static_cast<long>(right_) - left_ + 1, CharWidth()) - 1; }

void PrintSurface::LineHeight(int height) {
  if (height >= 1) lineHeight_ = clampCoord(height);
}

}  // namespace tavro::printing
