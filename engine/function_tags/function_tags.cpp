#include "engine/function_tags/function_tags.h"

#include "engine/barcodes/barcode_tag.h"
#include "engine/function_tags/duplex.h"
#include "engine/function_tags/picture.h"
#include "engine/function_tags/printer_limits.h"
#include "engine/job/job_surface.h"
#include "runtime/error.h"
#include "runtime/routines.h"

namespace tavro::engine {
namespace {

using printing::PrintSurface;

// Drawing positions are whole pixels; an empty or non-numeric one counts as 0.
int coordinate(const std::vector<Value>& args, std::size_t i) {
  const Value& v = argAt(args, i);
  return v.isNumber() ? whole(v.asNumber()) : 0;
}

// The six native drawing operations, after which the position goes back to the corner
// of the character cell it stood in (a proportional text may have left it between).
void drawNative(PrintSurface& s, FunctionOp op, const std::vector<Value>& a) {
  const int row = s.PRow(), column = s.PCol();
  auto c = [&a](std::size_t i) { return coordinate(a, i); };
  switch (op) {
    case FunctionOp::SetPen:
      s.SetPen(c(0), c(1), static_cast<printing::Colour>(c(2)) & 0xFFFFFFu);
      break;
    case FunctionOp::Line: s.Line(c(0), c(1), c(2), c(3)); break;
    case FunctionOp::Box: s.Box(c(0), c(1), c(2), c(3), c(4), c(5)); break;
    case FunctionOp::FillRect:
      s.FillRect(c(0), c(1), c(2), c(3), static_cast<printing::Colour>(c(4)) & 0xFFFFFFu);
      break;
    case FunctionOp::Arc: s.Arc(c(0), c(1), c(2), c(3)); break;
    case FunctionOp::Ellipse: s.Ellipse(c(0), c(1), c(2), c(3)); break;
    default: return;
  }
  s.SetPRC(row, column);
}

// n lines per inch; 0 divides to 0, which leaves the line height as it was.
void lineSpacing(PrintSurface& s, const Value& n) {
  if (!n.isNumber()) return;
  s.LineHeight(n.asNumber() == 0 ? 0 : whole(s.PixelsPerInchY() / n.asNumber()));
}

// A pitch n (1/n inch), an array {m, n} (m/n inch), or 0 (the face's own width).
void pitch(PrintSurface& s, const Value& n) {
  printing::FontChange change;
  if (n.isNumber()) {
    change.width = printing::fontWidth(1, n.asNumber());
  } else if (n.isArray() && n.asArray()->size() >= 2) {
    const Array& a = *n.asArray();
    auto part = [&a](std::size_t i) { return a[i].isNumber() ? a[i].asNumber() : 0.0; };
    change.width = printing::fontWidth(part(0), part(1));
  } else {
    return;
  }
  change.charset = charsetOfJob();
  s.SetFont(change);
}

// A face and its character set: the second position when there is one (empty keeps
// the current set), else 2 for a face named like the symbol faces, else 1.
void font(PrintSurface& s, const std::vector<Value>& a) {
  const Value& face = argAt(a, 0);
  if (!face.isText()) return;
  printing::FontChange change;
  change.face = face.asText();
  if (a.size() >= 2) {
    if (a[1].isNumber()) change.charset = whole(a[1].asNumber());
  } else {
    change.charset = face.asText().find("DINGS") != std::string::npos ? printing::kCharsetSymbol : 1;
  }
  s.SetFont(change);
}

}  // namespace

void carryOut(PrintSurface& s, FunctionCall& call, const JobServices& job) {
  switch (call.op) {
    case FunctionOp::LineSpacing: lineSpacing(s, argAt(call.args, 0)); break;
    case FunctionOp::Pitch: pitch(s, argAt(call.args, 0)); break;
    case FunctionOp::Font: font(s, call.args); break;
    case FunctionOp::Barcode: CB(call.args, job); break;
    case FunctionOp::Picture: BMP(call.args); break;
    default: drawNative(s, call.op, call.args);
  }
}

void runFunctionTag(std::string_view bracket, const JobServices& job) {
  auto call = parseFunctionTag(bracket);
  if (!call) return;
  PrintSurface* s = jobSurface();
  if (!s) return;
  withDefaultHandler([&] {
    FunctionCall attempt = *call;
    carryOut(*s, attempt, job);
  });
}

void registerDrawingRoutines(const JobServices& job) {
  // The routines that need the job's services keep the ones they were registered with.
  const auto under = [job](Value (*routine)(std::vector<Value>&, const JobServices&)) {
    return [job, routine](std::vector<Value>& args) { return routine(args, job); };
  };
  Routines::add("CB", under(CB));
  Routines::add("BARRAS", under(BARRAS));
  Routines::add("BMP", BMP);
  Routines::add("DUPLEX39", DUPLEX39);
  Routines::add("MM2PIXELS", MM2PIXELS);
  Routines::add("MAXPROW", under(MAXPROW));
  Routines::add("MAXPCOL", under(MAXPCOL));
}

}  // namespace tavro::engine
