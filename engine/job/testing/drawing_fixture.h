// Shared by the drawing routines' tests: a print job on a recording surface, with the
// job variables of a running job and the message box caught.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/job/job_services.h"
#include "engine/job/job_variables.h"
#include "engine/job/printer_object.h"
#include "platform/printing/testing/recording_backend.h"
#include "runtime/error.h"
#include "runtime/variables.h"

namespace tavro::engine::testing {

using printing::Mark;

// The job variables of a running job on the surface, as privates of the innermost
// frame, and its document started.
inline void startJob(const std::shared_ptr<printing::PrintSurface>& surface) {
  vars::clearAll();
  setErrorPresenter(nullptr);
  vars::declarePrivate(jobvar::kPrinter, Value(makePrinterObject(surface)));
  vars::declarePrivate(jobvar::kQuality, Value(-3));
  vars::declarePrivate(jobvar::kPitch, Value(10));
  vars::declarePrivate(jobvar::kTop, Value(0));
  vars::declarePrivate(jobvar::kMaxRow, Value(0));
  vars::declarePrivate("CSTDCHAR", Value("255"));
  EXPECT_TRUE(surface->Create());
  EXPECT_TRUE(surface->StartDoc("REL.TTM"));
}

class DrawingJob : public ::testing::Test {
 protected:
  DrawingJob() : frame_("IMP_TXT"), job(withMessages()) { startJob(rec.surface); }
  ~DrawingJob() override { vars::clearAll(); }

  printing::PrintSurface& surface() { return *rec.surface; }
  std::vector<Mark> marks(Mark::Kind kind) const {
    std::vector<Mark> out;
    for (const Mark& m : rec.recorder->marks)
      if (m.kind == kind) out.push_back(m);
    return out;
  }

  printing::RecordingSurface rec = printing::makeRecordingSurface();
  std::vector<std::vector<std::string>> messages;

 private:
  JobServices withMessages() {
    JobServices s = systemJobServices();
    s.message = [this](const std::vector<std::string>& lines) { messages.push_back(lines); };
    s.openSurface = [this](const std::string& printer) { return openSurface(printer); };
    return s;
  }

 protected:
  // Surfaces that MAXPROW and MAXPCOL open: a recording one of the printer's name, on
  // Letter paper; "NENHUMA" cannot be created.
  std::vector<std::string> opened;
  std::shared_ptr<printing::PrintSurface> openSurface(const std::string& printer) {
    opened.push_back(printer);
    printing::DeviceInfo device;
    device.printer = printer;
    device.paper = 1;
    device.available = printer != "NENHUMA";
    return printing::makeRecordingSurface(device).surface;
  }

 private:
  RoutineFrame frame_;

 protected:
  JobServices job;  // the services the drawing runs under
};

}  // namespace tavro::engine::testing
