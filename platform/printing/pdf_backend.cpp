/*
 * Turns drawing calls into PDF operators and writes them, page by page, into a temporary file that
 * has no name left on disk. Between beginPage and endPage the operators gather in content_ and the
 * pictures' resource entries in images_; endPage writes both out as a page object and notes its
 * number in pages_. close adds the fonts, the page tree, the catalog and the document information,
 * then hands the descriptor to deliver_. Drawing calls made while no page is open do nothing, and
 * release brings the object back to its unopened state from any point.
 */
#include "platform/printing/pdf_backend.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "platform/codepage/cp850.h"
#include "platform/printing/pdf_file.h"
#include "platform/printing/pdf_fonts.h"

namespace tavro::printing {
namespace {

// 72 points to the inch over 600 units gives 0.12 points per unit, so 600 units become 72 points.
constexpr double kPointsPerUnit = 72.0 / kUnitsPerInch;
constexpr double kKappa = 0.5522847498;  // a quarter circle as one cubic curve
constexpr double kSlant = 0.2;           // the shear of a synthetic italic

double thousandths(double v) { return std::round(v * 1000) / 1000; }

// The components of a baseline or progressive 8-bit JPEG of the given size; 0 when the
// file is not one a PDF reader takes as it is (CMYK, 12-bit, damaged).
int jpegComponents(const std::string& jpeg, int width, int height) {
  const auto* b = reinterpret_cast<const unsigned char*>(jpeg.data());
  std::size_t n = jpeg.size(), at = 2;
  if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return 0;
  while (at + 4 <= n) {
    if (b[at] != 0xFF) return 0;
    unsigned marker = b[at + 1];
    // A marker may be preceded by extra 0xFF fill bytes; they are stepped over one at a time.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    std::size_t length = static_cast<std::size_t>(b[at + 2]) << 8 | b[at + 3];
    // C4, C8 and CC lie in the range of the frame headers but are not frames: C4 holds Huffman
    // tables, C8 is reserved and CC sets arithmetic coding.
    bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // The fields read below reach up to at + 9, and a length of 8 covers itself (2), precision
      // (1), height (2), width (2) and component count (1).
      if (at + 10 > n || length < 8) return 0;
      int h = b[at + 5] << 8 | b[at + 6], w = b[at + 7] << 8 | b[at + 8], components = b[at + 9];
      bool ok = b[at + 4] == 8 && w == width && h == height && (components == 1 || components == 3);
      return ok ? components : 0;
    }
    at += 2 + length;
  }
  return 0;
}

// A file name as a PDF text string: UTF-16BE with its byte order mark, in hex, so that
// no byte of the name can end the string early. The name's characters when it is UTF-8,
// else its bytes read as code page 850.
std::string fileNameString(const std::string& name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::u32string chars;
  if (auto utf8 = cp850::decodeUtf8(name)) chars = std::move(*utf8);
  else for (unsigned char byte : name) chars += cp850::toUnicode(byte);
  std::string out = "<FEFF";
  auto unit = [&](unsigned u) {
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(u >> shift) & 15];
  };
  for (char32_t c : chars) {
    const unsigned u = static_cast<unsigned>(c);
    if (u < 0x10000) {
      unit(u);
    } else {
      // Characters above U+FFFF take a surrogate pair. For U+1F600 the remainder is 0xF600, which
      // gives D83D and then DE00.
      unit(0xD800 + ((u - 0x10000) >> 10));
      unit(0xDC00 + ((u - 0x10000) & 0x3FF));
    }
  }
  return out + ">";
}

}  // namespace

PdfBackend::PdfBackend(DeliverPdf deliver, bool viewerCopies)
    : deliver_(std::move(deliver)), viewerCopies_(viewerCopies) {}

PdfBackend::~PdfBackend() { release(); }

void PdfBackend::release() {
  // fonts_ was built on *file_, and file_ on fd_, so they are let go in the reverse order. Setting
  // fd_ to -1 lets release run again without closing a descriptor twice.
  fonts_.reset();
  file_.reset();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  pageOpen_ = false;
  pages_.clear();
  content_.clear();
  images_.clear();
}

Status PdfBackend::open(const std::string& title) {
  release();
  title_ = title;
  const char* dir = std::getenv("TMPDIR");
  std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/tavro-print-XXXXXX";
  // mkostemp writes the chosen name over the X's, so pattern must be a mutable string; the unlink
  // below needs that final name. O_CLOEXEC keeps the descriptor out of programs started meanwhile.
  fd_ = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) return Error::system(errno, "sem arquivo tempor\xA0rio para o documento");
  ::unlink(pattern.c_str());  // never left behind, whatever happens
  file_ = std::make_unique<pdf::PdfFile>(fd_);
  fonts_ = std::make_unique<pdf::Fonts>(*file_);
  // Pages name this object as their parent long before close writes it, so its number is set aside
  // now.
  pagesId_ = file_->reserve();
  return {};
}

void PdfBackend::operation(std::initializer_list<double> operands, const char* op) {
  for (double v : operands) {
    pdf::number(content_, v);
    content_ += ' ';
  }
  content_ += op;
}

// Starts a page, ending one still open. The matrix written last lets the drawing methods use
// device units as they are: with a height of 6600 and originY 150, y = 0 lands at (6600 - 150) *
// 0.12 = 774 points from the bottom, and y = 600 at 702.
void PdfBackend::beginPage(const PageFormat& page) {
  if (!file_) return;
  if (pageOpen_) endPage();
  pageOpen_ = true;
  page_ = page;
  content_.clear();
  images_.clear();
  // A new content stream inherits no text state, so the remembered font is dropped and the first
  // glyph string selects its own.
  inText_ = false;
  textFont_ = 0;
  fill_ = 0;  // a page starts painting in black
  // Device units from the printable area's top-left corner, y downwards.
  operation({kPointsPerUnit, 0, 0, -kPointsPerUnit, page.originX * kPointsPerUnit,
             (page.height - page.originY) * kPointsPerUnit},
            "cm\n");
}

void PdfBackend::endPage() {
  if (!file_ || !pageOpen_) return;
  // Closes the text object while content_ can still take the ET, before the stream is written.
  endText();
  pageOpen_ = false;
  int contents = file_->reserve();
  file_->stream(contents, "", content_);
  int id = file_->reserve();
  std::string dict = "<< /Type /Page /Parent " + std::to_string(pagesId_) + " 0 R /MediaBox [0 0 ";
  pdf::number(dict, page_.width * kPointsPerUnit);
  dict += ' ';
  pdf::number(dict, page_.height * kPointsPerUnit);
  dict += "] /Contents " + std::to_string(contents) + " 0 R /Resources << /Font <<" + fonts_->resources() +
          " >> /XObject <<" + images_ + " >> >> >>";
  file_->begin(id);
  file_->put(dict);
  file_->end();
  pages_.push_back(id);
  content_.clear();
}

void PdfBackend::endText() {
  if (!inText_) return;
  content_ += "ET\n";
  inText_ = false;
}

void PdfBackend::colour(Colour c, const char* op) {
  // Red is the low byte, then green, then blue: 0x0000FF gives the operands 1 0 0.
  operation({(c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0}, op);
}

void PdfBackend::fillColour(Colour c) {
  // Skipping a repeated colour is right only while fill_ matches the stream, so fill colours must
  // be set through here and not through colour directly.
  if (fill_ == static_cast<long long>(c)) return;
  fill_ = c;
  colour(c, " rg\n");
}

void PdfBackend::rectangle(double x, double y, double w, double h) {
  operation({x, y, w, h}, "re\n");
}

void PdfBackend::text(const TextRun& run) {
  if (!pageOpen_ || run.text.empty()) return;
  const Font& font = *run.font;
  // The white background goes in before the glyphs, which would otherwise be covered. Paths may
  // not be drawn inside a text object, hence the endText.
  if (run.opaque) {
    endText();
    fillColour(kWhite);
    rectangle(run.x, run.bottom - font.charHeight, run.width, font.charHeight);
    content_ += "f\n";
  }
  fillColour(run.colour);
  const int baseline = run.bottom - font.descent();
  const double scale = thousandths(font.em * font.scaleX);  // device units per em, across
  const double shear = font.syntheticItalic ? thousandths(kSlant * font.em) : 0;
  long long x = run.x;  // where the next glyph belongs
  double pen = 0;       // where the reader's text position is
  int open = 0;         // the font of the open glyph string
  if (++run_ == 0) {  // the stamps wrapped: none may pass for this run's
    runStamps_.fill(0);
    run_ = 1;
  }
  // The glyph string gathers here and goes into the content in one piece, so that the
  // walk over the bytes calls nothing out of line in the common case.
  char bytes[512];
  std::size_t held = 0;
  auto flush = [&] {
    content_.append(bytes, held);
    held = 0;
  };
  for (unsigned char byte : run.text) {
    const Glyph& g = font.glyphs[byte];
    // A byte without a glyph writes nothing and just moves x; the next glyph then finds pen behind
    // and is shifted into place.
    if (!g.file) {
      x += g.advance;
      continue;
    }
    if (runStamps_[byte] != run_) [[unlikely]] {
      runCodes_[byte] = fonts_->code(g.file, font.syntheticBold, g.index, g.unicode, byte);
      runStamps_[byte] = run_;
    }
    const pdf::GlyphCode& c = runCodes_[byte];
    // open starts at 0, so the first glyph comes here too, as does a change of font within the
    // run. The old string is closed and the new one placed afresh at x.
    if (c.font != open) [[unlikely]] {
      flush();
      if (open) content_ += ")]TJ\n";
      if (!inText_) content_ += "BT\n", inText_ = true;
      if (c.font != textFont_) {
        content_ += "/F" + std::to_string(c.font) + " 1 Tf\n";
        textFont_ = c.font;
      }
      // The font is selected at size 1, so this matrix carries the size. The vertical scale is
      // negative because the page matrix points y downwards, and glyphs would otherwise stand on
      // their heads.
      operation({scale, 0, shear, static_cast<double>(-font.em), static_cast<double>(x), static_cast<double>(baseline)},
                "Tm\n[(");
      pen = static_cast<double>(x);
      open = c.font;
    } else if (double drift = static_cast<double>(x) - pen; drift > 0.01 || drift < -0.01) [[unlikely]] {
      // The face's own advance differs from the whole-unit one: move to where it belongs.
      flush();
      content_ += ')';
      // TJ subtracts its numbers, in thousandths of the text scale. With scale 92, a face advance
      // of 0.556 moves pen by 51.152; if the whole-unit advance is 51, drift is -0.152 and the
      // number written is 1.652, a step back to the left.
      pdf::number(content_, -drift * 1000 / scale);
      content_ += '(';
      pen = static_cast<double>(x);
    }
    held += pdf::stringByte(bytes + held, static_cast<char>(c.code));
    // Keeps held at 510 or less, so two bytes are free for the next stringByte call; one that
    // wrote more would need a larger margin.
    if (held > sizeof bytes - 2) [[unlikely]] flush();
    pen += c.advance * scale;
    x += g.advance;
  }
  flush();
  if (open) content_ += ")]TJ\n";
  if (font.spec.underline) {
    endText();
    rectangle(run.x, baseline + font.underlinePos - font.underlineThickness / 2.0, run.width,
              font.underlineThickness);
    content_ += "f\n";
  }
}

bool PdfBackend::setPen(const Pen& pen) {
  if (pen.style == PenNone) return false;
  double width = std::max(1, pen.width);
  // Writes the width and butt caps, and opens the dash array that the loop fills. A PenDash 2 wide
  // has u = 4 and gives [12 4 ], a PenDot [4 4 ]. Styles that fall to the default leave the array
  // empty, which also ends the dashes of an earlier pen.
  operation({width}, "w 0 J [");
  double u = std::max(width, 4.0);
  const double dash[6] = {3 * u, u, u, u, u, u};
  int from = 0, count = 0;
  switch (pen.style) {
    case PenDash: count = 2; break;
    case PenDot: from = 1, count = 2; break;
    case PenDashDot: count = 4; break;
    case PenDashDotDot: count = 6; break;
    default: break;
  }
  for (int i = from; i < from + count; ++i) operation({dash[i]}, "");
  content_ += "] 0 d\n";
  colour(pen.colour, " RG\n");
  return true;
}

void PdfBackend::line(int x1, int y1, int x2, int y2, const Pen& pen) {
  if (!pageOpen_) return;
  endText();
  if (!setPen(pen)) return;
  operation({static_cast<double>(x1), static_cast<double>(y1)}, "m ");
  operation({static_cast<double>(x2), static_cast<double>(y2)}, "l S\n");
}

void PdfBackend::box(int x1, int y1, int x2, int y2, int w, int h, const Pen& pen) {
  if (!pageOpen_) return;
  endText();
  double left = std::min(x1, x2), top = std::min(y1, y2);
  double width = std::abs(x2 - x1), height = std::abs(y2 - y1);
  // w and h are the full width and height of the corner's ellipse, so they are halved, and then
  // held to half the side. A box 100 by 40 with w = h = 60 gets rx = 30 and ry = 20.
  double rx = std::min(std::abs(w) / 2.0, width / 2), ry = std::min(std::abs(h) / 2.0, height / 2);
  bool stroked = setPen(pen);
  fillColour(kWhite);
  if (rx > 0 && ry > 0) {
    double right = left + width, bottom = top + height, kx = kKappa * rx, ky = kKappa * ry;
    // The path starts at the right end of the top edge and goes round clockwise, a curve for a
    // corner and a line for a side.
    operation({right - rx, top}, "m\n");
    operation({right - rx + kx, top, right, top + ry - ky, right, top + ry}, "c\n");
    operation({right, bottom - ry}, "l\n");
    operation({right, bottom - ry + ky, right - rx + kx, bottom, right - rx, bottom}, "c\n");
    operation({left + rx, bottom}, "l\n");
    operation({left + rx - kx, bottom, left, bottom - ry + ky, left, bottom - ry}, "c\n");
    operation({left, top + ry}, "l\n");
    operation({left, top + ry - ky, left + rx - kx, top, left + rx, top}, "c\nh\n");
  } else {
    rectangle(left, top, width, height);
  }
  content_ += stroked ? "B\n" : "f\n";
}

void PdfBackend::fill(int x1, int y1, int x2, int y2, Colour colour) {
  if (!pageOpen_) return;
  endText();
  fillColour(colour);
  rectangle(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
  content_ += "f\n";
}

void PdfBackend::ellipse(int x1, int y1, int x2, int y2, const Pen& pen, bool filled) {
  if (!pageOpen_) return;
  endText();
  double rx = std::abs(x2 - x1) / 2.0, ry = std::abs(y2 - y1) / 2.0;
  if (rx <= 0 || ry <= 0) return;
  bool stroked = setPen(pen);
  if (!stroked && !filled) return;
  if (filled) fillColour(kWhite);
  double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0, kx = kKappa * rx, ky = kKappa * ry;
  const double points[] = {cx + rx, cy,      cx + rx, cy + ky, cx + kx, cy + ry, cx,      cy + ry,
                           cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy,      cx - rx, cy - ky,
                           cx - kx, cy - ry, cx,      cy - ry, cx + kx, cy - ry, cx + rx, cy - ky,
                           cx + rx, cy};
  // The first point starts the path; after it, three points make a curve, so "c" follows points 3,
  // 6, 9 and 12 and the others are written as bare operands.
  for (int i = 0; i < 13; ++i) operation({points[2 * i], points[2 * i + 1]}, i == 0 ? "m\n" : i % 3 == 0 ? "c\n" : "");
  content_ += "h ";
  content_ += filled ? (stroked ? "B\n" : "f\n") : "S\n";
}

int PdfBackend::image(const Image& picture) {
  std::string size = " /Width " + std::to_string(picture.width) + " /Height " + std::to_string(picture.height) +
                     " /BitsPerComponent 8 /Interpolate true";
  int id = file_->reserve();
  if (picture.format == ImageFormat::Jpeg) {
    // The JPEG goes into the PDF as it is, not decoded and packed again.
    int components = jpegComponents(picture.jpeg, picture.width, picture.height);
    // With 0 components the JPEG cannot be embedded, and its decoded pixels are written below
    // under the same object number.
    if (components) {
      file_->stream(id,
                    "/Type /XObject /Subtype /Image /ColorSpace /" +
                        std::string(components == 1 ? "DeviceGray" : "DeviceRGB") + size + " /Filter /DCTDecode",
                    picture.jpeg, false);
      return id;
    }
  }
  std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
  std::string rgb(count * 3, '\0'), alpha(count, '\0');
  bool translucent = false;
  for (std::size_t i = 0; i < count && i < picture.pixels.size(); ++i) {
    std::uint32_t p = picture.pixels[i];
    unsigned a = p >> 24;
    alpha[i] = static_cast<char>(a);
    translucent |= a != 255;
    for (int c = 0; c < 3; ++c) {
      unsigned v = (p >> (16 - 8 * c)) & 0xFF;  // premultiplied
      // PDF wants plain colour beside the mask, so the premultiplication is undone, rounding to
      // nearest: v = 64 with a = 128 gives (16320 + 64) / 128 = 128. A zero alpha would divide by
      // zero, so it yields black.
      rgb[3 * i + c] = static_cast<char>(a ? std::min(255u, (v * 255 + a / 2) / a) : 0);
    }
  }
  std::string dict = "/Type /XObject /Subtype /Image /ColorSpace /DeviceRGB" + size;
  if (translucent) {
    int mask = file_->reserve();
    file_->stream(mask, "/Type /XObject /Subtype /Image /ColorSpace /DeviceGray" + size, alpha);
    dict += " /SMask " + std::to_string(mask) + " 0 R";
  }
  file_->stream(id, dict, rgb);
  return id;
}

void PdfBackend::picture(const Image& picture, int x, int y, int w, int h) {
  if (!pageOpen_ || picture.width <= 0 || picture.height <= 0) return;
  endText();
  int id = image(picture);
  std::string name = "/I" + std::to_string(id);
  images_ += ' ' + name + ' ' + std::to_string(id) + " 0 R";
  content_ += "q ";
  // An image fills the unit square with its top row at 1. The height of -h and the offset y + h
  // bring that row to y; the q and Q around it keep this matrix from later drawing.
  operation({static_cast<double>(w), 0, 0, static_cast<double>(-h), static_cast<double>(x), static_cast<double>(y) + h},
            "cm ");
  content_ += name + " Do Q\n";
}

Outcome<Delivery> PdfBackend::close(const DocumentOptions& job) {
  if (!file_) return Error::invalid("documento n\xC6o iniciado");
  if (pageOpen_) endPage();
  // Comes after the last page is ended, since text asks fonts_ for codes until then.
  fonts_->write();
  file_->begin(pagesId_);
  file_->put("<< /Type /Pages /Kids [");
  for (int id : pages_) file_->put(std::to_string(id) + " 0 R ");
  file_->put("] /Count " + std::to_string(pages_.size()) + " >>");
  file_->end();
  int catalog = file_->reserve();
  file_->begin(catalog);
  std::string entries = "<< /Type /Catalog /Pages " + std::to_string(pagesId_) + " 0 R";
  // A viewer's print dialog starts with the copies (a key of PDF 1.7).
  const bool asksCopies = viewerCopies_ && job.copies > 1;
  if (asksCopies) entries += " /Version /1.7 /ViewerPreferences << /NumCopies " + std::to_string(job.copies) + " >>";
  file_->put(entries + " >>");
  file_->end();
  // The document name is the title viewers and queues show.
  int info = file_->reserve();
  file_->begin(info);
  file_->put("<< /Title " + fileNameString(title_) + " /Producer (tavro) >>");
  file_->end();
  Status finished = file_->finish(catalog, info);
  if (!finished) {
    release();
    return finished.error();
  }
  // This refusal stands when the rewind fails or no deliver_ was given.
  Outcome<Delivery> delivered = Error::refused("sem destino para o documento");
  if (::lseek(fd_, 0, SEEK_SET) == 0 && deliver_) delivered = deliver_(fd_, job);
  if (delivered && asksCopies) delivered.value().copies = job.copies;
  // Closes the descriptor, so deliver_ must have finished with it, or duplicated it, by the time
  // it returns.
  release();
  return delivered;
}

void PdfBackend::abandon() { release(); }

}  // namespace tavro::printing
