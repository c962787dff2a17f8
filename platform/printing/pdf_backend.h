// Writes the document as PDF into an unnamed scratch file, page by page, then hands that
// file to whatever delivers it (a CUPS queue, the PDF folder).
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/printing/draw_backend.h"
#include "platform/printing/pdf_fonts.h"

namespace tavro::printing {


// Takes the finished PDF: `fd` is positioned at its start and closed by the caller.
using DeliverPdf = std::function<Outcome<Delivery>(int fd, const DocumentOptions& job)>;

class PdfBackend : public DrawBackend {
 public:
  // With `viewerCopies` the document asks a viewer for its copies (the built-in
  // printer: no queue takes the count).
  explicit PdfBackend(DeliverPdf deliver, bool viewerCopies = false);
  ~PdfBackend() override;

  Status open(const std::string& title) override;
  void beginPage(const PageFormat& page) override;
  void endPage() override;
  void text(const TextRun& run) override;
  void line(int x1, int y1, int x2, int y2, const Pen& pen) override;
  void box(int x1, int y1, int x2, int y2, int w, int h, const Pen& pen) override;
  void fill(int x1, int y1, int x2, int y2, Colour colour) override;
  void ellipse(int x1, int y1, int x2, int y2, const Pen& pen, bool filled) override;
  void picture(const Image& picture, int x, int y, int w, int h) override;
  Outcome<Delivery> close(const DocumentOptions& job) override;
  void abandon() override;

 private:
  void release();
  void endText();
  void fillColour(Colour colour);
  void colour(Colour colour, const char* op);
  bool setPen(const Pen& pen);
  void rectangle(double x, double y, double w, double h);
  // Appends the operands, each followed by a space, then `op`.
  void operation(std::initializer_list<double> operands, const char* op);
  int image(const Image& picture);

  DeliverPdf deliver_;
  bool viewerCopies_;
  std::string title_;
  int fd_ = -1;
  std::unique_ptr<pdf::PdfFile> file_;
  std::unique_ptr<pdf::Fonts> fonts_;
  int pagesId_ = 0;
  std::vector<int> pages_;  // page object numbers, for the page tree
  // The open page: its size, its content so far, the pictures it shows.
  bool pageOpen_ = false;
  PageFormat page_;
  std::string content_;
  std::string images_;
  // Text state within the page's content.
  bool inText_ = false;
  int textFont_ = 0;
  long long fill_ = -1;  // the fill colour in force; -1 none set
  // The codes of the bytes met in the run being drawn: a byte's code is looked up once
  // per run. A byte's entry holds while its stamp is the run's.
  std::array<pdf::GlyphCode, 256> runCodes_{};
  std::array<unsigned, 256> runStamps_{};
  unsigned run_ = 0;
};

}  // namespace tavro::printing
