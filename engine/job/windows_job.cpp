/*
 * Runs one print job on a print surface: the constructor shapes the surface and starts the
 * document, the line loop drives the overridden steps, and finish ends it. Job variables carry
 * state between the steps, and the tag actions run by tableTag can change them. The alignment is
 * read at each segment, while orientation, quality and top margin are read at the page end and so
 * count from the next page.
 */
#include "engine/job/windows_job.h"

#include <algorithm>
#include <limits>

#include "engine/job/job_services.h"
#include "engine/job/job_surface.h"
#include "engine/job/job_variables.h"
#include "runtime/error.h"
#include "runtime/expr_eval.h"
#include "runtime/text.h"
#include "runtime/variables.h"

namespace tavro::engine {
namespace {

int clampInt(long long v) {
  return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void fail(const JobServices& job, const std::string& text) {
  tell(job, {text});
  endJob(job);
}

printing::FontChange pitchFont(double pitch, int charset) {
  printing::FontChange change;
  change.width = printing::fontWidth(1, pitch);
  change.charset = charset;
  return change;
}

// NCAB line advances; those past the page's last row change nothing that prints, so a
// huge margin stops there.
void topMargin(printing::PrintSurface& s, double top) {
  // The + 2 lets a huge margin end beyond the last row: with MaxRow 64 at most 66 advances are
  // made. A negative margin makes none.
  const int lines = std::min(text::toInt(top), std::max(s.MaxRow(), 0) + 2);
  for (int i = 0; i < lines; ++i) s.NewLine();
}

}  // namespace

WindowsJob::WindowsJob(const std::string& printer, const std::string& documentName, int copies,
                       const JobSettings& settings, const TagTable& tags, const JobServices& job)
    : job_(job), tags_(tags), charset_(charsetOfJob()) {
  surface_ = job.openSurface(printer);
  vars::assign(jobvar::kPrinter, job.surfaceObject ? Value(job.surfaceObject(surface_)) : Value());
  printing::PrintSurface& s = *surface_;

  s.Landscape(settings.landscape);
  if (int paper = text::toInt(settings.paper); paper != 0) s.FormType(paper);
  s.Copies(std::max(1, copies));
  s.SetPrintQuality(text::toInt(settings.quality));
  if (!s.Create()) fail(job, "N\xC6o d\xA0 para imprimir. Diminua o nome da impressora, coloque algo mais simples.");
  if (!s.StartDoc(documentName)) fail(job, "Falha ao iniciar documento.");

  s.SetFont(pitchFont(normalisePitch(settings.pitch), charset_));
  s.SetBkMode(1);
  const double lines = settings.lineSpacing;
  // Lines per inch become device units: 600 units per inch at 8 lines give 75. Zero is passed on
  // as 0 rather than divided by.
  s.LineHeight(lines == 0 ? 0 : text::toInt(s.PixelsPerInchY() / lines));
  s.SetPen(0, 1, 65793);
  jobvar::set(jobvar::kMaxRow, s.MaxRow());
  // Comes after the line height, since each advance moves by it. The bottom margin is still uncut
  // here, so pageFull reads the row limit afresh.
  topMargin(s, settings.top);

  // Margins of "[1.5,0,2.5,0MARGEM]" keep their fractions: 2.5 characters are 2.5 widths.
  const double bottom = settings.bottom, left = settings.left, right = settings.right;
  // Bottom and right margins are taken off the surface's current edges, while the left one is set
  // outright: 5 characters of 50 units put it at 250.
  if (bottom != 0) s.BottomMargin(whole(s.BottomMargin() - bottom * s.CharHeight()));
  if (left != 0) s.LeftMargin(whole(s.CharWidth() * left));
  if (right != 0) s.RightMargin(whole(s.RightMargin() - right * s.CharWidth()));
  jobvar::set(jobvar::kAlign, 0);
}

void WindowsJob::advance() { surface_->NewLine(); }

void WindowsJob::segment(std::string_view text) {
  printing::PrintSurface& s = *surface_;
  switch (jobvar::integer(jobvar::kAlign)) {
    case 1:
      // Ends the text at the right margin: 4960 less a width of 300 gives x 4660. The subtraction
      // runs in long long so that it cannot overflow int.
      s.TextOutAt(clampInt(static_cast<long long>(s.RightMargin()) - s.GetTextWidth(text)), std::nullopt, text);
      break;
    case 2:
      s.TextOutAt(clampInt((static_cast<long long>(s.RightMargin()) - s.GetTextWidth(text)) / 2), std::nullopt, text);
      break;
    default:
      s.TextOut(text);
  }
}

void WindowsJob::tableTag(int row) {
  const std::string& action = tags_.row(row).windowsAction;
  if (action == "NIL") return;
  if (actions_.size() < static_cast<std::size_t>(tags_.size())) actions_.resize(static_cast<std::size_t>(tags_.size()));
  // Rows count from 1 and the cache from 0, so row 1 uses slot 0.
  expr::CompiledRef& compiled = actions_.at(static_cast<std::size_t>(row - 1));
  // A text that does not compile asks again each time, as a fresh evaluation would.
  if (!compiled) compiled = withDefaultHandler([&] { return expr::compile(action); });
  if (compiled) expr::run(compiled);
}

void WindowsJob::functionTag(std::string_view bracket) {
  if (job_.functionTag) job_.functionTag(bracket, job_);
}

bool WindowsJob::pageFull() {
  const int maxRow = surface_->MaxRow();
  jobvar::set(jobvar::kMaxRow, maxRow);
  return surface_->PRow() > maxRow;
}

// Face, line height and pitch are read before EndPage and set again after it, so the next page
// goes on with them. The character set returns to the job's own, and the position goes to 0,0
// before the top margin lines are counted out.
void WindowsJob::pageEnd() {
  printing::PrintSurface& s = *surface_;
  const std::string face = s.FontName();
  const int height = s.LineHeight();
  jobvar::set(jobvar::kPitch, printing::pitchOf(s.FontWidth()));
  jobvar::set(jobvar::kLineSpacing, height);
  s.EndPage(false);
  s.Landscape(jobvar::logical(jobvar::kLandscape));
  s.SetPRC(0, 0);
  s.SetBkMode(1);
  s.SetPrintQuality(jobvar::integer(jobvar::kQuality));
  s.LineHeight(jobvar::integer(jobvar::kLineSpacing));
  printing::FontChange font = pitchFont(jobvar::number(jobvar::kPitch), charset_);
  font.face = face;
  s.SetFont(font);
  jobvar::set(jobvar::kMaxRow, s.MaxRow());
  topMargin(s, jobvar::number(jobvar::kTop));
}

Outcome<printing::Delivery> WindowsJob::finish() { return surface_->Destroy(); }

}  // namespace tavro::engine
