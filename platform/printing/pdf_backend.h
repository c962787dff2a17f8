// Draws the document with cairo into a PDF held in an unnamed scratch file, then hands
// that file to whatever delivers it (a CUPS queue, the PDF folder).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/printing/draw_backend.h"
#include "platform/printing/result.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
#include <cairo.h>

namespace tavro::printing {

// Takes the finished PDF: `fd` is positioned at its start and closed by the caller.
using DeliverPdf = std::function<Result(int fd, const JobSettings& job)>;

class PdfBackend : public DrawBackend {
 public:
  explicit PdfBackend(DeliverPdf deliver);
  ~PdfBackend() override;

  bool open(const std::string& title) override;
  void beginPage(const PageFormat& page) override;
  void endPage() override;
  void text(const TextRun& run) override;
  void line(int x1, int y1, int x2, int y2, const Pen& pen) override;
  void box(int x1, int y1, int x2, int y2, int w, int h, const Pen& pen) override;
  void fill(int x1, int y1, int x2, int y2, Colour colour) override;
  void ellipse(int x1, int y1, int x2, int y2, const Pen& pen, bool filled) override;
  void picture(const Picture& picture, int x, int y, int w, int h) override;
  bool close(const JobSettings& job) override;
  void abandon() override;
  std::string error() const override { return error_; }

  // Called by cairo with the PDF bytes.
  bool write(const unsigned char* data, unsigned length);

 private:
  bool flush();
  void release();
  void setColour(Colour colour);
  bool setPen(const Pen& pen);
  void flushText();

  DeliverPdf deliver_;
  int fd_ = -1;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  std::vector<unsigned char> buffer_;
  bool discard_ = false;
  int writeErrno_ = 0;
  std::string error_;
  // Glyphs waiting to be drawn together, and the face and colour they share.
  std::vector<cairo_glyph_t> pending_;
  const FontFile* pendingFile_ = nullptr;
  Colour pendingColour_ = 0;
  int pendingEm_ = 0;
  double pendingScaleX_ = 1;
  bool pendingBold_ = false, pendingItalic_ = false;
};

}  // namespace tavro::printing
