// What the print surface draws on: one document of pages. The surface keeps all state
// and metrics; a backend only puts marks where it is told, in device units (600 per
// inch) from the top-left corner of the printable area.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/outcome/outcome.h"
#include "platform/printing/delivery.h"
#include "platform/printing/font.h"
#include "platform/printing/paper.h"
#include "platform/printing/image.h"

namespace tavro::printing {

using Colour = std::uint32_t;  // 0x00BBGGRR
inline constexpr Colour kWhite = 0xFFFFFF;

enum PenStyle { PenSolid = 0, PenDash = 1, PenDot = 2, PenDashDot = 3, PenDashDotDot = 4, PenNone = 5 };

struct Pen {
  int style = PenSolid;
  int width = 1;
  Colour colour = 0;
};

struct PageFormat {
  int paper = 9;         // Windows paper number
  bool landscape = false;
  int width = 0;         // sheet, device units, as the page lies
  int height = 0;
  int originX = 0;       // where the printable area begins on the sheet
  int originY = 0;
  int printableWidth = 0;   // the sheet less its unprintable border
  int printableHeight = 0;
};

// What the document asks of the device as a whole: job options.
struct DocumentOptions {
  std::string title;
  int copies = 1;
  int duplex = 1;   // 1 simplex, 2 vertical (long edge), 3 horizontal (short edge)
  int quality = 0;  // -1 draft to -4 high; 0 the printer's own
  int paper = 9;
};

struct TextRun {
  int x = 0;
  int bottom = 0;  // the bottom edge of the character cells
  int width = 0;
  std::string_view text;  // code page 850; valid during the call that takes the run
  const Font* font = nullptr;
  Colour colour = 0;
  bool opaque = false;  // paint the cells white first
};

class DrawBackend {
 public:
  virtual ~DrawBackend() = default;
  // Starts the document; a failure says why it cannot be started.
  virtual Status open(const std::string& title) = 0;
  virtual void beginPage(const PageFormat& page) = 0;
  virtual void endPage() = 0;
  virtual void text(const TextRun& run) = 0;
  virtual void line(int x1, int y1, int x2, int y2, const Pen& pen) = 0;
  // Outlined with the pen and filled white; corners rounded by a w by h ellipse.
  virtual void box(int x1, int y1, int x2, int y2, int w, int h, const Pen& pen) = 0;
  // Filled, no outline: x1 <= x < x2, y1 <= y < y2.
  virtual void fill(int x1, int y1, int x2, int y2, Colour colour) = 0;
  // The ellipse inscribed in the rectangle; filled white or outline only.
  virtual void ellipse(int x1, int y1, int x2, int y2, const Pen& pen, bool filled) = 0;
  virtual void picture(const Image& picture, int x, int y, int w, int h) = 0;
  // Ends the document and hands it to the printer; a failure says why it did not take it.
  virtual Outcome<Delivery> close(const DocumentOptions& job) = 0;
  // Ends the document so that nothing prints.
  virtual void abandon() = 0;
};

}  // namespace tavro::printing
