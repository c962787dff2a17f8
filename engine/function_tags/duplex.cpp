#include "engine/function_tags/duplex.h"

#include "engine/job/job_surface.h"
#include "engine/job/job_variables.h"

namespace tavro::engine {

void startDuplexPage(int mode) {
  printing::PrintSurface& s = requireJobSurface("DUPLEX39");
  s.SetDuplexType(mode);
  s.StartPage();
  s.SetPRC(0, 0);
  s.SetBkMode(1);
  s.SetPrintQuality(jobvar::integer(jobvar::kQuality));  // from the page after this one
  printing::FontChange pitch;
  pitch.width = printing::fontWidth(1, jobvar::number(jobvar::kPitch));
  pitch.charset = charsetOfJob();
  s.SetFont(pitch);
  jobvar::set(jobvar::kMaxRow, s.MaxRow());
  // The top margin lines, as one step: a huge count must not loop.
  if (const int lines = jobvar::integer(jobvar::kTop); lines > 0) {
    s.NewLine();
    s.PosY(whole(s.PosY() + (lines - 1.0) * s.LineHeight()));
  }
}

Value DUPLEX39(std::vector<Value>& args) {
  startDuplexPage(whole(numberArg(argAt(args, 0), "DUPLEX39")));
  return Value();
}

}  // namespace tavro::engine
