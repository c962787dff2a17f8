// A print job on a text-mode printer: the report's text and the escape codes of the
// current printer table record (alias PRN) through the printer channel, to an LPT
// port or into a spool file sent as one raw job at the end.
#pragma once

#include <optional>
#include <string>

#include "engine/job/job_services.h"
#include "engine/job/line_loop.h"
#include "platform/outcome/outcome.h"

namespace tavro::engine {

// The line width in characters for right and centred text at a pitch.
int columnCount(double pitch);

class TextPrinterJob : public JobDevice {
 public:
  // Routes positioned writes to the printer file (already set by the device choice)
  // and sends the draft code.
  // `job` outlives the job.
  TextPrinterJob(const TagTable& tags, const JobServices& job);
  ~TextPrinterJob() override;  // routing back to the screen on every path

  void advance() override;
  void segment(std::string_view text) override;
  bool autoCloses() const override { return false; }
  void tableTag(int row) override;
  void functionTag(std::string_view) override {}
  bool pageFull() override { return false; }
  void pageEnd() override;

  // Closes the printer file; a spool file (a name holding "USB") goes to the printer
  // NOMEXXX names as one raw job. A failure is reported; the spool file stays.
  Status finish();
  int row() const { return row_; }

 private:
  void write(int column, std::string_view text);
  void routeToScreen();
  void keepFirstFailure(const Status& status);

  const JobServices& job_;
  const TagTable& tags_;
  int row_ = 0;  // LL
  bool routed_ = false;
  std::optional<Error> writeError_;  // the first failed write; later ones add nothing
};

}  // namespace tavro::engine
