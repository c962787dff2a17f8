// Shared by the print job's tests: a clean run-time and console, the job variables of
// a routine frame, and job services whose print surfaces record instead of printing.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "engine/job/job_services.h"
#include "engine/job/imp_txt.h"
#include "engine/job/job_settings.h"
#include "engine/job/job_variables.h"
#include "engine/job/line_loop.h"
#include "engine/job/windows_job.h"
#include "platform/outcome/testing/succeeded.h"
#include "platform/printing/testing/recording_backend.h"
#include "runtime/error.h"
#include "runtime/field_access.h"
#include "runtime/variables.h"

namespace tavro::engine::testing {

// The two fields of a scratch line table record for a report line.
inline std::pair<std::string, std::string> record(const std::string& line) {
  std::string a = line.substr(0, std::min(line.size(), kLineWidth));
  std::string b = line.size() > kLineWidth ? line.substr(kLineWidth, kContinuationWidth) : "";
  a.resize(kLineWidth, ' ');
  b.resize(kContinuationWidth, ' ');
  return {a, b};
}

inline LineSource sourceOf(const std::vector<std::string>& lines) {
  auto records = std::make_shared<std::vector<std::pair<std::string, std::string>>>();
  for (const auto& l : lines) records->push_back(record(l));
  auto next = std::make_shared<std::size_t>(0);
  LineSource s;
  s.next = [records, next](std::string& a, std::string& b) {
    if (*next >= records->size()) return false;
    std::tie(a, b) = (*records)[(*next)++];
    return true;
  };
  return s;
}

class JobTest : public ::testing::Test {
 protected:
  // Also called again inside a test, for a fresh job per case.
  void SetUp() override {
    TearDown();
    console::installHeadless();
    vars::clearAll();
    setErrorPresenter(nullptr);
    setFieldAccess(nullptr);
    frame = std::make_unique<RoutineFrame>("TEST");
    job = systemJobServices();
    job.openSurface = [this](const std::string& printer) {
      opened.push_back(printer);
      auto made = printing::makeRecordingSurface(device);
      recorder = made.recorder;
      surface = made.surface;  // the recorder outlives the job
      return made.surface;
    };
    job.message = [this](const std::vector<std::string>& lines) { messages.push_back(lines.empty() ? "" : lines[0]); };
    job.functionTag = [this](std::string_view bracket, const JobServices&) { functionTags.emplace_back(bracket); };
  }
  void TearDown() override {
    job = {};
    frame.reset();
    surface.reset();
    recorder = nullptr;
    vars::clearAll();
    messages.clear();
    functionTags.clear();
    opened.clear();
  }

  // The settings read from a configuration line, and their job variables.
  const JobSettings& settings(const std::string& configLine = "", const std::string& options = "") {
    JobSettings& s = jobSettings;
    s = defaultSettings("/10CPI", ConfigReader::Print);
    readPrintOptions(Value(options), s);
    readConfigLine(configLine, ConfigReader::Print, s);
    jobvar::declare(s);
    jobvar::set(jobvar::kPitch, normalisePitch(s.pitch));
    return s;
  }

  // Prints the lines as records of a scratch line table on a recording "PDF" printer,
  // with the settings of a configuration line; every mark of the job. The surface stays
  // for a look afterwards.
  std::vector<printing::Mark> printLines(const std::vector<std::string>& lines, const std::string& config = "") {
    settings(config);
    const TagTable tags = TagTable::build("255");
    WindowsJob printing("PDF", "REL.TTM", 1, jobSettings, tags, job);
    LineSource source = sourceOf(lines);
    runLineLoop(source, tags, printing);
    EXPECT_TRUE(succeeded(printing.finish()));
    return recorder->marks;
  }

  // The print interpreter under this fixture's services, with the caller's tag table.
  PrintEnd IMP_TXT(const Value& report, const Value& outputSwitch = {}, const Value& mode = {},
                   const Value& pitchSwitch = {}, const Value& options = {}, const Value& copies = {}) {
    return engine::IMP_TXT(report, outputSwitch, mode, pitchSwitch, options, copies, callersTagTable(), job);
  }
  PrintEnd IMP_TXT(OpenedReport& report, const Value& outputSwitch, const Value& mode, const Value& pitchSwitch,
                   const Value& options) {
    return engine::IMP_TXT(report, outputSwitch, mode, pitchSwitch, options, callersTagTable(), job);
  }

  JobSettings jobSettings;
  printing::DeviceInfo device;
  printing::RecordingBackend* recorder = nullptr;
  std::shared_ptr<printing::PrintSurface> surface;
  std::vector<std::string> opened, messages, functionTags;
  std::unique_ptr<RoutineFrame> frame;
  JobServices job;  // recording surfaces, messages and function tags noted
};

}  // namespace tavro::engine::testing
