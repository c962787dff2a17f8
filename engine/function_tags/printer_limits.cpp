/*
 * Converts millimetres to device pixels and finds the last row and column of a printer's page. The
 * two limits share limitAfterCreate, which opens a surface of its own for each call, while
 * MM2PIXELS measures on the surface it is given.
 */
#include "engine/function_tags/printer_limits.h"

#include <cmath>

#include "engine/job/job_services.h"
#include "engine/job/job_surface.h"

namespace tavro::engine {
namespace {

// The surface is released on return without a document, so nothing prints.
int limitAfterCreate(bool landscape, const std::string& printer, int (printing::PrintSurface::*limit)() const,
                     const JobServices& job) {
  auto surface = job.openSurface(printer);
  if (!surface) return -1;
  surface->Landscape(landscape);
  surface->FormType(printing::kPaperA4);
  surface->Copies(1);
  (void)surface->Create();  // a failure leaves no metrics, so both limits come out as -1
  // `limit` is MaxRow or MaxCol, called through a member pointer so that both share one setup.
  return ((*surface).*limit)();
}

bool landscapeArg(const Value& v) { return !v.isEmpty(); }

}  // namespace

int mmToPixels(const printing::PrintSurface& surface, std::string_view axis, double mm) {
  int perInch = 0;
  if (axis == "X" || axis == "x") perInch = surface.PixelsPerInchX();
  else if (axis == "Y" || axis == "y") perInch = surface.PixelsPerInchY();
  else return 0;
  // Rounded before whole(), which would cut: 1 mm at 600 pixels per inch is 23.6 and must give 24,
  // not 23.
  return whole(std::round(mm * perInch / 25.4));
}

int maxPrintRow(bool landscape, const std::string& printer, const JobServices& job) {
  return limitAfterCreate(landscape, printer, &printing::PrintSurface::MaxRow, job);
}

int maxPrintColumn(bool landscape, const std::string& printer, const JobServices& job) {
  return limitAfterCreate(landscape, printer, &printing::PrintSurface::MaxCol, job);
}

Value MM2PIXELS(std::vector<Value>& args) {
  printing::PrintSurface* surface = surfaceOf(argAt(args, 0));
  if (!surface) argumentFailure("MM2PIXELS");
  const Value& axis = argAt(args, 1);
  // Read before the axis is looked at, so a length that is no number fails even where the axis
  // would give 0.
  const double mm = numberArg(argAt(args, 2), "MM2PIXELS");
  return Value(axis.isText() ? mmToPixels(*surface, axis.asText(), mm) : 0);
}

Value MAXPROW(std::vector<Value>& args, const JobServices& job) {
  // A NIL printer name reads as "", which opens the default printer.
  return Value(maxPrintRow(landscapeArg(argAt(args, 0)), argAt(args, 1).asText(), job));
}

Value MAXPCOL(std::vector<Value>& args, const JobServices& job) {
  return Value(maxPrintColumn(landscapeArg(argAt(args, 0)), argAt(args, 1).asText(), job));
}

}  // namespace tavro::engine
