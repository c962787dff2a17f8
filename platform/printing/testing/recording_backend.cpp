/*
 * Each drawing call appends one Mark through add, which stamps the kind and current page, and then
 * fills in the fields that kind uses. Only beginPage moves the page number, so a mark made before
 * it would carry page 0. open, close and abandon add no mark; they set flags that a test can read,
 * and failOpen and failClose turn the first two into refusals. makeRecordingSurface places a
 * recorder behind a PrintSurface and keeps a plain pointer to it for reading the marks.
 */
#include "platform/printing/testing/recording_backend.h"

namespace tavro::printing {

// The reference points into marks and holds only until the next add, which may move the vector's
// elements.
Mark& RecordingBackend::add(Mark::Kind kind) {
  Mark& m = marks.emplace_back();
  m.kind = kind;
  m.page = page_;
  return m;
}

std::vector<Mark> RecordingBackend::texts() const {
  std::vector<Mark> out;
  for (const auto& m : marks)
    if (m.kind == Mark::Kind::Text) out.push_back(m);
  return out;
}

Status RecordingBackend::open(const std::string& t) {
  // A refused open leaves title and opened as they were.
  if (failOpen) return Error::refused("a impressora recusou o documento");
  title = t;
  opened = true;
  return {};
}

void RecordingBackend::beginPage(const PageFormat& page) {
  // Counted before add, so the PageStart mark already carries the new page's number.
  ++page_;
  add(Mark::Kind::PageStart).format = page;
}

void RecordingBackend::endPage() { add(Mark::Kind::PageEnd); }

void RecordingBackend::text(const TextRun& run) {
  Mark& m = add(Mark::Kind::Text);
  // The run must have a font, since it is dereferenced unchecked.
  const Font& f = *run.font;
  m.text = run.text;
  m.x = run.x;
  m.y = run.bottom;
  m.x2 = run.x + run.width;
  // y grows downwards: with bottom 100 and charHeight 12 the top is 88.
  m.y2 = run.bottom - f.charHeight;
  m.face = f.name;
  m.askedFace = f.spec.face;
  m.points = f.spec.points;
  m.widthNum = f.spec.widthNum;
  m.widthDen = f.spec.widthDen;
  m.weight = f.spec.weight;
  m.underline = f.spec.underline;
  m.italic = f.spec.italic;
  m.charset = f.spec.charset;
  m.charWidth = f.charWidth;
  m.charHeight = f.charHeight;
  m.opaque = run.opaque;
  m.colour = run.colour;
}

void RecordingBackend::line(int x1, int y1, int x2, int y2, const Pen& pen) {
  Mark& m = add(Mark::Kind::Line);
  m.x = x1, m.y = y1, m.x2 = x2, m.y2 = y2, m.pen = pen;
}

void RecordingBackend::box(int x1, int y1, int x2, int y2, int w, int h, const Pen& pen) {
  Mark& m = add(Mark::Kind::Box);
  m.x = x1, m.y = y1, m.x2 = x2, m.y2 = y2, m.w = w, m.h = h, m.pen = pen;
}

void RecordingBackend::fill(int x1, int y1, int x2, int y2, Colour colour) {
  Mark& m = add(Mark::Kind::Fill);
  m.x = x1, m.y = y1, m.x2 = x2, m.y2 = y2, m.colour = colour;
}

void RecordingBackend::ellipse(int x1, int y1, int x2, int y2, const Pen& pen, bool filled) {
  // The kind is the only trace of filled: Ellipse when true, Arc when false.
  Mark& m = add(filled ? Mark::Kind::Ellipse : Mark::Kind::Arc);
  m.x = x1, m.y = y1, m.x2 = x2, m.y2 = y2, m.pen = pen;
}

// Only the place and size are kept, not the image.
void RecordingBackend::picture(const Image&, int x, int y, int w, int h) {
  Mark& m = add(Mark::Kind::Picture);
  m.x = x, m.y = y, m.w = w, m.h = h;
}

Outcome<Delivery> RecordingBackend::close(const DocumentOptions& j) {
  // Recorded before the refusal, so a test with failClose set still sees the options and closed as
  // true.
  job = j;
  closed = true;
  if (failClose) return Error::refused("a impressora recusou o trabalho");
  return Delivery{};
}

void RecordingBackend::abandon() { abandoned = true; }

RecordingSurface makeRecordingSurface(DeviceInfo device) {
  auto backend = std::make_unique<RecordingBackend>();
  RecordingSurface result;
  // Taken before the move below, which leaves backend null. The pointer is good only while the
  // surface keeps its backend alive.
  result.recorder = backend.get();
  result.surface = std::make_shared<PrintSurface>(std::move(backend), std::move(device));
  return result;
}

}  // namespace tavro::printing
