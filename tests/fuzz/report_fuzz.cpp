// The report preparation (both passes) and the line loop of a print job on a recording
// surface: report bytes, with their configuration line, are outside input.
#include <sstream>
#include <string>

#include "engine/function_tags/function_tags.h"
#include "engine/job/job_services.h"
#include "engine/job/job_settings.h"
#include "engine/job/job_variables.h"
#include "engine/job/line_loop.h"
#include "engine/job/windows_job.h"
#include "engine/preparation/report_preparation.h"
#include "engine/wiring/default_services.h"
#include "fuzz_support.h"
#include "platform/printing/testing/recording_backend.h"
#include "runtime/variables.h"

using namespace tavro;

namespace {

// Takes Default wherever the error box offers it, as a user clicking through would.
class DefaultPresenter : public ErrorPresenter {
 public:
  int choose(const std::vector<std::string>&, const std::vector<std::string>& buttons) override {
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i] == "Default") return static_cast<int>(i) + 1;
    return 1;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUpOnce();
  static DefaultPresenter presenter;
  // The library's services (the function tags on the surface), recording and silent.
  static const engine::JobServices services = [] {
    engine::JobServices s = engine::libraryJobServices();
    s.openSurface = [](const std::string&) { return printing::makeRecordingSurface().surface; };
    s.message = [](const std::vector<std::string>&) {};
    engine::registerDrawingRoutines(s);  // the routines the tag table's actions call
    return s;
  }();
  setErrorPresenter(&presenter);
  static const engine::TagTable tags = engine::TagTable::build("255");
  std::istringstream report{std::string(fuzz::bytes(data, size))};
  std::ostringstream col1;
  const std::string configText = engine::readReportLines(report, col1);
  std::istringstream merging(col1.str());
  std::ostringstream cols;
  engine::mergeLines(merging, cols, tags);

  // Records as the table import makes them: each line cut into its two fields.
  std::istringstream lines(cols.str());
  engine::LineSource source;
  source.next = [&](std::string& a, std::string& b) {
    std::string line;
    if (!std::getline(lines, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    a = line.substr(0, std::min(line.size(), engine::kLineWidth));
    b = line.size() > engine::kLineWidth ? line.substr(engine::kLineWidth, engine::kContinuationWidth) : "";
    a.resize(engine::kLineWidth, ' ');
    b.resize(engine::kContinuationWidth, ' ');
    return true;
  };

  vars::clearAll();
  RoutineFrame frame("FUZZ");
  engine::JobSettings settings = engine::defaultSettings("/10CPI", engine::ConfigReader::Print);
  engine::readConfigLine(configText, engine::ConfigReader::Print, settings);
  engine::jobvar::declare(settings);
  engine::jobvar::set(engine::jobvar::kPitch, engine::normalisePitch(settings.pitch));
  try {
    engine::WindowsJob job("PDF", "REL.TTM", 1, settings, tags, services);
    engine::runLineLoop(source, tags, job);
    (void)job.finish();  // only a crash matters here
  } catch (const RuntimeError&) {
  } catch (const ProgramExit&) {
  }
  vars::clearAll();
  return 0;
}
