// A backend that keeps every mark instead of drawing it: tests of the engine read what
// was printed, where and in which font, with the same metrics as real printing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/printing/draw_backend.h"
#include "platform/printing/print_surface.h"

namespace tavro::printing {

struct Mark {
  enum class Kind { PageStart, PageEnd, Text, Line, Box, Fill, Arc, Ellipse, Picture };
  Kind kind = Kind::Text;
  int page = 0;  // 1 for the first page
  std::string text;
  // Text: x is the left edge, y the bottom of the cells, x2 the end, y2 their top.
  // Shapes: the two corners; Box also the corner ellipse w by h; Picture x, y, w, h.
  int x = 0, y = 0, x2 = 0, y2 = 0, w = 0, h = 0;
  // Font state of a text.
  std::string face;  // the face actually selected
  std::string askedFace;
  double points = 0;
  int widthNum = 0, widthDen = 0;
  int weight = 0;
  bool underline = false, italic = false;
  int charset = 0;
  int charWidth = 0, charHeight = 0;
  bool opaque = false;
  Colour colour = 0;  // text or fill colour
  Pen pen;
  PageFormat format;  // PageStart
};

class RecordingBackend : public DrawBackend {
 public:
  std::vector<Mark> marks;
  std::string title;
  bool opened = false, closed = false, abandoned = false;
  DocumentOptions job;
  bool failOpen = false, failClose = false;  // to play a printer that refuses

  std::vector<Mark> texts() const;  // the text marks only

  Status open(const std::string& t) override;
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
  Mark& add(Mark::Kind kind);
  int page_ = 0;
};

// A surface over a recorder, for tests: the recorder stays owned by the surface.
struct RecordingSurface {
  std::shared_ptr<PrintSurface> surface;
  RecordingBackend* recorder = nullptr;
};
RecordingSurface makeRecordingSurface(DeviceInfo device = {});

}  // namespace tavro::printing
