#include "platform/printing/pdf_backend.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace tavro::printing {
namespace {

constexpr double kPointsPerUnit = 72.0 / kUnitsPerInch;
constexpr std::size_t kBufferSize = 1 << 16;

cairo_status_t writeStream(void* closure, const unsigned char* data, unsigned int length) {
  return static_cast<PdfBackend*>(closure)->write(data, length) ? CAIRO_STATUS_SUCCESS
                                                                 : CAIRO_STATUS_WRITE_ERROR;
}

// One cairo face per font file and synthesis, kept as long as the font files.
cairo_font_face_t* cairoFace(const FontFile* file, bool bold, bool italic) {
  static auto* faces = new std::map<std::pair<const FontFile*, int>, cairo_font_face_t*>;
  int synth = (bold ? CAIRO_FT_SYNTHESIZE_BOLD : 0) | (italic ? CAIRO_FT_SYNTHESIZE_OBLIQUE : 0);
  auto& face = (*faces)[{file, synth}];
  if (!face) {
    face = cairo_ft_font_face_create_for_ft_face(file->face, FT_LOAD_NO_HINTING);
    if (synth) cairo_ft_font_face_set_synthesize(face, synth);
  }
  return face;
}

}  // namespace

PdfBackend::PdfBackend(DeliverPdf deliver) : deliver_(std::move(deliver)) {}

PdfBackend::~PdfBackend() {
  discard_ = true;
  release();
}

bool PdfBackend::write(const unsigned char* data, unsigned length) {
  if (discard_) return true;
  if (writeErrno_) return false;
  if (buffer_.size() + length > kBufferSize && !flush()) return false;
  if (length >= kBufferSize) {
    buffer_.insert(buffer_.end(), data, data + length);
    return flush();
  }
  buffer_.insert(buffer_.end(), data, data + length);
  return true;
}

bool PdfBackend::flush() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      writeErrno_ = n < 0 ? errno : ENOSPC;
      buffer_.clear();
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
  return true;
}

void PdfBackend::release() {
  pending_.clear();
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
  cr_ = nullptr;
  surface_ = nullptr;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool PdfBackend::open(const std::string&) {
  release();
  const char* dir = std::getenv("TMPDIR");
  std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/tavro-print-XXXXXX";
  fd_ = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) {
    error_ = "sem arquivo tempor\xA0rio para o documento: " + std::string(std::strerror(errno));
    return false;
  }
  ::unlink(pattern.c_str());  // never left behind, whatever happens
  discard_ = false;
  writeErrno_ = 0;
  buffer_.reserve(kBufferSize);
  surface_ = cairo_pdf_surface_create_for_stream(writeStream, this, 595, 842);
  cr_ = cairo_create(surface_);
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
    error_ = cairo_status_to_string(cairo_status(cr_));
    release();
    return false;
  }
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr_, options);
  cairo_font_options_destroy(options);
  return true;
}

void PdfBackend::beginPage(const PageFormat& page) {
  if (!cr_) return;
  cairo_pdf_surface_set_size(surface_, page.width * kPointsPerUnit, page.height * kPointsPerUnit);
  cairo_identity_matrix(cr_);
  cairo_scale(cr_, kPointsPerUnit, kPointsPerUnit);
  cairo_translate(cr_, page.originX, page.originY);
}

void PdfBackend::endPage() {
  if (!cr_) return;
  flushText();
  cairo_show_page(cr_);
}

void PdfBackend::setColour(Colour c) {
  cairo_set_source_rgb(cr_, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
}

void PdfBackend::text(const TextRun& run) {
  if (!cr_ || run.text.empty()) return;
  const Font& font = *run.font;
  if (run.opaque) {
    flushText();
    setColour(kWhite);
    cairo_rectangle(cr_, run.x, run.bottom - font.charHeight, run.width, font.charHeight);
    cairo_fill(cr_);
  }
  double baseline = run.bottom - font.descent();
  double x = run.x;
  for (unsigned char byte : run.text) {
    const Glyph& g = font.glyphs[byte];
    if (g.file) {
      // Runs in one face and colour go to cairo together: far fewer calls per page.
      if (g.file != pendingFile_ || run.colour != pendingColour_ || font.em != pendingEm_ ||
          font.scaleX != pendingScaleX_ || font.syntheticBold != pendingBold_ ||
          font.syntheticItalic != pendingItalic_) {
        flushText();
        pendingFile_ = g.file;
        pendingColour_ = run.colour;
        pendingEm_ = font.em;
        pendingScaleX_ = font.scaleX;
        pendingBold_ = font.syntheticBold;
        pendingItalic_ = font.syntheticItalic;
      }
      pending_.push_back({g.index, x, baseline});
    }
    x += g.advance;
  }
  if (font.spec.underline) {
    flushText();
    setColour(run.colour);
    cairo_rectangle(cr_, run.x, baseline + font.underlinePos - font.underlineThickness / 2.0, run.width,
                    font.underlineThickness);
    cairo_fill(cr_);
  }
}

void PdfBackend::flushText() {
  if (pending_.empty()) return;
  setColour(pendingColour_);
  cairo_matrix_t matrix;
  cairo_matrix_init_scale(&matrix, pendingEm_ * pendingScaleX_, pendingEm_);
  cairo_set_font_face(cr_, cairoFace(pendingFile_, pendingBold_, pendingItalic_));
  cairo_set_font_matrix(cr_, &matrix);
  cairo_show_glyphs(cr_, pending_.data(), static_cast<int>(pending_.size()));
  pending_.clear();
}

bool PdfBackend::setPen(const Pen& pen) {
  if (pen.style == PenNone) return false;
  double width = std::max(1, pen.width);
  cairo_set_line_width(cr_, width);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
  double u = std::max(width, 4.0);
  double dash[6] = {3 * u, u, u, u, u, u};
  switch (pen.style) {
    case PenDash: cairo_set_dash(cr_, dash, 2, 0); break;
    case PenDot: cairo_set_dash(cr_, dash + 1, 2, 0); break;
    case PenDashDot: cairo_set_dash(cr_, dash, 4, 0); break;
    case PenDashDotDot: cairo_set_dash(cr_, dash, 6, 0); break;
    default: cairo_set_dash(cr_, nullptr, 0, 0); break;
  }
  setColour(pen.colour);
  return true;
}

void PdfBackend::line(int x1, int y1, int x2, int y2, const Pen& pen) {
  if (!cr_ || !setPen(pen)) return;
  flushText();
  cairo_move_to(cr_, x1, y1);
  cairo_line_to(cr_, x2, y2);
  cairo_stroke(cr_);
}

void PdfBackend::box(int x1, int y1, int x2, int y2, int w, int h, const Pen& pen) {
  if (!cr_) return;
  flushText();
  double left = std::min(x1, x2), top = std::min(y1, y2);
  double width = std::abs(x2 - x1), height = std::abs(y2 - y1);
  double rx = std::min(std::abs(w) / 2.0, width / 2), ry = std::min(std::abs(h) / 2.0, height / 2);
  cairo_new_path(cr_);
  if (rx > 0 && ry > 0) {
    auto corner = [&](double cx, double cy, double from) {
      cairo_save(cr_);
      cairo_translate(cr_, cx, cy);
      cairo_scale(cr_, rx, ry);
      cairo_arc(cr_, 0, 0, 1, from, from + M_PI / 2);
      cairo_restore(cr_);
    };
    corner(left + width - rx, top + ry, -M_PI / 2);
    corner(left + width - rx, top + height - ry, 0);
    corner(left + rx, top + height - ry, M_PI / 2);
    corner(left + rx, top + ry, M_PI);
    cairo_close_path(cr_);
  } else {
    cairo_rectangle(cr_, left, top, width, height);
  }
  setColour(kWhite);
  cairo_fill_preserve(cr_);
  if (setPen(pen)) cairo_stroke(cr_);
  cairo_new_path(cr_);
}

void PdfBackend::fill(int x1, int y1, int x2, int y2, Colour colour) {
  if (!cr_) return;
  flushText();
  cairo_rectangle(cr_, std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
  setColour(colour);
  cairo_fill(cr_);
}

void PdfBackend::ellipse(int x1, int y1, int x2, int y2, const Pen& pen, bool filled) {
  if (!cr_) return;
  flushText();
  double rx = std::abs(x2 - x1) / 2.0, ry = std::abs(y2 - y1) / 2.0;
  if (rx <= 0 || ry <= 0) return;
  cairo_new_path(cr_);
  cairo_save(cr_);
  cairo_translate(cr_, (x1 + x2) / 2.0, (y1 + y2) / 2.0);
  cairo_scale(cr_, rx, ry);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr_);
  if (filled) {
    setColour(kWhite);
    cairo_fill_preserve(cr_);
  }
  if (setPen(pen)) cairo_stroke(cr_);
  cairo_new_path(cr_);
}

void PdfBackend::picture(const Picture& picture, int x, int y, int w, int h) {
  if (!cr_) return;
  flushText();
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return;
  }
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  int stride = cairo_image_surface_get_stride(image);
  for (int row = 0; row < picture.height; ++row)
    std::memcpy(data + static_cast<std::size_t>(row) * stride,
                picture.pixels.data() + static_cast<std::size_t>(row) * picture.width,
                static_cast<std::size_t>(picture.width) * 4);
  cairo_surface_mark_dirty(image);
  if (picture.format == PictureFormat::Jpeg && !picture.jpeg.empty()) {
    // The JPEG goes into the PDF as it is, not decoded and packed again.
    auto* copy = static_cast<unsigned char*>(std::malloc(picture.jpeg.size()));
    if (copy) {
      std::memcpy(copy, picture.jpeg.data(), picture.jpeg.size());
      cairo_surface_set_mime_data(image, CAIRO_MIME_TYPE_JPEG, copy, picture.jpeg.size(), std::free, copy);
    }
  }
  cairo_save(cr_);
  cairo_translate(cr_, x, y);
  cairo_scale(cr_, static_cast<double>(w) / picture.width, static_cast<double>(h) / picture.height);
  cairo_set_source_surface(cr_, image, 0, 0);
  cairo_paint(cr_);
  cairo_restore(cr_);
  cairo_surface_destroy(image);
}

bool PdfBackend::close(const JobSettings& job) {
  if (!cr_) {
    error_ = "documento n\xC6o iniciado";
    return false;
  }
  flushText();
  cairo_destroy(cr_);
  cr_ = nullptr;
  cairo_surface_finish(surface_);
  cairo_status_t status = cairo_surface_status(surface_);
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  bool written = status == CAIRO_STATUS_SUCCESS && !writeErrno_ && flush();
  if (!written) {
    error_ = "falha ao gravar o documento: " +
             std::string(writeErrno_ ? std::strerror(writeErrno_) : cairo_status_to_string(status));
    release();
    return false;
  }
  Result delivered = Result::failure("sem destino para o documento");
  if (::lseek(fd_, 0, SEEK_SET) == 0 && deliver_) delivered = deliver_(fd_, job);
  release();
  if (!delivered.ok) error_ = delivered.message;
  return delivered.ok;
}

void PdfBackend::abandon() {
  discard_ = true;
  release();
}

}  // namespace tavro::printing
