// A print job on a Windows printer (a print surface): the job start, the device's
// steps of the line loop, the page end and the job end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/job/job_services.h"
#include "engine/job/job_settings.h"
#include "engine/job/line_loop.h"
#include "platform/printing/print_surface.h"
#include "runtime/expr_eval.h"

namespace tavro::engine {

class WindowsJob : public JobDevice {
 public:
  // Opens the surface for the printer, stores it in OPRINTER and starts the document
  // as the settings shape it (the job variables, which the tag actions change, in scope).
  // A printer that cannot be created or a document that cannot start is shown in a
  // message box, and the job ends. `job` outlives the job.
  WindowsJob(const std::string& printer, const std::string& documentName, int copies, const JobSettings& settings,
             const TagTable& tags, const JobServices& job);

  void advance() override;
  void segment(std::string_view text) override;
  bool autoCloses() const override { return true; }
  void tableTag(int row) override;
  void functionTag(std::string_view bracket) override;
  bool pageFull() override;
  void pageEnd() override;

  // Ends the document; a failure tells why the printer did not take it.
  Outcome<printing::Delivery> finish();
  printing::PrintSurface& surface() { return *surface_; }

 private:
  const JobServices& job_;
  std::shared_ptr<printing::PrintSurface> surface_;
  const TagTable& tags_;
  int charset_ = 0;
  // Each row's action, compiled the first time the row is met.
  std::vector<expr::CompiledRef> actions_;
};

}  // namespace tavro::engine
