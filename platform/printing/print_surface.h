// The print surface: a printer's page in device units (600 per inch) with a current
// position, margins, font, pen and colours, and a document of pages. All state and
// metrics live here; the backend only draws, so every backend measures alike.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/printing/draw_backend.h"

namespace tavro::printing {

// The unprintable border of a sheet on each side, device units.
struct Margins {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// What a printer brings to a new surface: its name and its current document settings.
struct DeviceInfo {
  std::string printer;
  bool available = true;  // false: Create fails
  std::string unavailableReason;
  Margins margins;  // of its default paper, and of any other paper not listed below
  std::map<int, Margins> paperMargins;  // by Windows paper number
  int paper = kPaperA4;
  bool landscape = false;
  int copies = 1;
  int duplex = 1;
  int quality = 0;
};

// A SetFont call: an omitted argument keeps the current value.
struct FontChange {
  std::optional<std::string> face = std::nullopt;
  std::optional<double> points = std::nullopt;
  std::optional<std::pair<int, int>> width = std::nullopt;  // {m, n}: characters m/n inch wide; n 0: natural
  std::optional<int> weight = std::nullopt;
  std::optional<bool> underline = std::nullopt;
  std::optional<bool> italic = std::nullopt;
  std::optional<int> charset = std::nullopt;
};

// Every position, size and width that reaches the surface is held within this many
// device units either way (over 700 m at 600 dots per inch): far off the paper, and
// small enough that no sum or product of them downstream can overflow.
inline constexpr int kCoordLimit = 1 << 24;
int clampCoord(long long v);

class PrintSurface {
 public:
  PrintSurface(std::unique_ptr<DrawBackend> backend, DeviceInfo device);
  ~PrintSurface();  // a document still open is abandoned
  PrintSurface(const PrintSurface&) = delete;
  PrintSurface& operator=(const PrintSurface&) = delete;

  // Document properties. Before Create they apply from the first page; while a
  // document is open they are held until the next page start.
  bool Landscape() const { return landscape_; }
  void Landscape(bool on) { landscape_ = on; }
  int FormType() const { return paper_; }
  void FormType(int paper) { paper_ = paper; }
  int Copies() const { return copies_; }
  void Copies(int copies) { copies_ = copies < 1 ? 1 : copies; }
  void SetPrintQuality(int code) { quality_ = code; }
  void SetDuplexType(int mode) { duplex_ = mode; }

  Status Create();
  Status StartDoc(const std::string& name);
  bool StartPage();
  bool EndPage(bool startNext = false);
  // Ends the job: a document with output goes to the printer, one without is
  // abandoned (and delivers nothing). A failure says why the printer did not take it.
  Outcome<Delivery> Destroy();

  bool SetFont(const FontChange& change);
  void SetColor(Colour colour) { textColour_ = colour; }
  void SetBkMode(int mode) { bkMode_ = mode; }
  void SetPen(std::optional<int> style, std::optional<int> width, std::optional<Colour> colour);

  bool TextOut(std::string_view text);
  bool TextOutAt(std::optional<int> x, std::optional<int> y, std::string_view text);
  // With a face, the text is drawn in that face and size and the font is restored.
  bool TextAtFont(std::optional<int> x, std::optional<int> y, std::string_view text,
                  const std::optional<std::string>& face, std::optional<double> points);
  int GetTextWidth(std::string_view text) const;

  bool Line(int x1, int y1, int x2, int y2);
  bool Box(int x1, int y1, int x2, int y2, int w = 0, int h = 0);
  bool FillRect(int x1, int y1, int x2, int y2, Colour colour = 0);
  bool Arc(int x1, int y1, int x2, int y2);
  bool Ellipse(int x1, int y1, int x2, int y2);
  // Stretches the picture into the rectangle; a rectangle of no size shows nothing.
  bool DrawBitmap(const Image& picture, int x, int y, int w, int h);

  void NewLine();
  void SetPRC(int row, int column);
  void SetPos(std::optional<int> x, std::optional<int> y);
  int PRow() const;
  int PCol() const;
  int MaxRow() const;
  int MaxCol() const;

  int LineHeight() const { return lineHeight_; }
  void LineHeight(int height);  // a height below 1 keeps the one in force
  int PixelsPerInchX() const { return created_ ? kUnitsPerInch : 0; }
  int PixelsPerInchY() const { return created_ ? kUnitsPerInch : 0; }
  int LeftMargin() const { return left_; }
  void LeftMargin(int v) { left_ = clampCoord(v); }
  int TopMargin() const { return top_; }
  void TopMargin(int v) { top_ = clampCoord(v); }
  int RightMargin() const { return right_; }
  void RightMargin(int v) { right_ = clampCoord(v); }
  int BottomMargin() const { return bottom_; }
  void BottomMargin(int v) { bottom_ = clampCoord(v); }
  int PosX() const { return x_; }
  void PosX(int v) { x_ = clampCoord(v); }
  int PosY() const { return y_; }
  void PosY(int v) { y_ = clampCoord(v); }

  int CharWidth() const { return created_ ? font_->charWidth : 0; }
  int CharHeight() const { return created_ ? font_->charHeight : 0; }
  std::string FontName() const { return font_->name; }
  std::pair<int, int> FontWidth() const { return {font_->spec.widthNum, font_->spec.widthDen}; }
  double FontPointSize() const { return font_->spec.points; }
  const Font& font() const { return *font_; }
  int charset() const { return font_->spec.charset; }
  Colour textColour() const { return textColour_; }
  int bkMode() const { return bkMode_; }
  const Pen& pen() const { return pen_; }

  bool documentOpen() const { return docOpen_; }
  bool pageOpen() const { return pageOpen_; }
  int pageCount() const { return pages_; }  // pages that reached the device
  const std::string& printerName() const { return device_.printer; }

 private:
  bool beginDrawing();  // makes a pending page start; false with no document
  void beginPage();
  void markPage();
  void closePage(bool keepEmpty);
  PageFormat pageFormat() const;
  Margins marginsOf(int paper) const;
  bool drawText(std::string_view text);

  std::unique_ptr<DrawBackend> backend_;
  DeviceInfo device_;
  std::string title_;

  bool landscape_ = false;
  int paper_ = kPaperA4;
  int copies_ = 1;
  int duplex_ = 1;
  int quality_ = 0;
  PageFormat applied_;
  int appliedDuplex_ = 1;
  int appliedQuality_ = 0;

  bool created_ = false;
  bool docOpen_ = false;
  bool pageOpen_ = false;
  bool pageMarked_ = false;  // the open page has reached the device
  bool drawn_ = false;       // the document has output (an empty text counts)
  int pages_ = 0;

  int x_ = 0, y_ = 0;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  int lineHeight_ = 0;
  std::shared_ptr<const Font> font_;
  Colour textColour_ = 0;
  int bkMode_ = 1;
  Pen pen_;
};

}  // namespace tavro::printing
