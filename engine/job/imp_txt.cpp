#include "engine/job/imp_txt.h"

#include <cerrno>
#include <functional>
#include <istream>
#include <memory>
#include <optional>

#include "console/colour.h"
#include "console/console.h"
#include "console/window.h"
#include "engine/job/caller_state.h"
#include "engine/job/job_services.h"
#include "engine/job/job_settings.h"
#include "engine/job/job_surface.h"
#include "engine/job/job_variables.h"
#include "engine/job/scratch_table.h"
#include "engine/job/text_printer.h"
#include "engine/job/windows_job.h"
#include "engine/preparation/quoted_line_reader.h"
#include "engine/preparation/report_preparation.h"
#include "engine/tags/tag_table.h"
#include "platform/codepage/cp850.h"
#include "platform/fs/file.h"
#include "platform/fs/file_stream.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "runtime/end_signals.h"
#include "runtime/error.h"
#include "runtime/routines.h"
#include "runtime/table_io.h"
#include "runtime/tables.h"
#include "runtime/text.h"
#include "runtime/variables.h"

namespace tavro::engine {
namespace {

constexpr std::string_view kBoxColour = "W+/G";
constexpr int kBoxRow = 17;

void say(const JobServices& job, const std::string& text) { tell(job, {text}); }

void sayNoScratch(const JobServices& job, const Error& why) {
  say(job, "N\xC6o foi poss\xA1vel criar o arquivo tempor\xA0rio " + why.detail() + ".");
}

// The caller's open report, its stamps taken right before and right after the read.
Outcome<std::string> readOpenedReport(OpenedReport& report, fs::File& out) {
  report.beforeRead = fs::stampOf(report.file.fd());
  Outcome<std::string> read = readReportFile(report.file, out);
  report.afterRead = fs::stampOf(report.file.fd());
  return read;
}

// A new scratch file PREFIX + number + EXTENSION, created exclusively so that no other
// job takes it, and kept open (and locked) until it is deleted. A failure names the
// file and why.
Status reserveScratch(std::string_view kind, std::string_view extension, fs::File& file) {
  return drawScratchName(scratchPrefix(), kind, extension,
                         [&](const std::string& path) { return file.createExclusive(path); });
}

// The scratch files and the scratch line table of one print, removed on every path.
struct Scratch {
  ~Scratch() { removeTexts(); }
  void removeTexts() {
    (void)col1.removeAndClose();
    (void)cols.removeAndClose();
  }
  fs::File col1, cols;
  ScratchTable lines{"TXT", lineTableFields()};
};

void status(console::Console& con, std::string_view text) {
  con.draw(kBoxRow, 17, text, console::pairAttribute(kBoxColour));
}

// Percentage and bar; drawn only when they change, which is what the screen shows.
class Progress {
 public:
  Progress(console::Console& con, long count) : con_(con), count_(count) {}
  void show(long record) {
    if (count_ <= 0) return;
    const double share = static_cast<double>(record) / static_cast<double>(count_);
    const int percent = text::toInt(share * 100 + 0.5);
    const int bar = text::toInt(45.0 / static_cast<double>(count_) * static_cast<double>(record));
    if (percent == percent_ && bar == bar_) return;
    percent_ = percent;
    bar_ = bar;
    const unsigned char attr = console::pairAttribute(kBoxColour);
    con_.draw(kBoxRow, 61, text::str(percent, 3) + "%", attr);
    con_.draw(kBoxRow, 16, std::string(static_cast<std::size_t>(std::clamp(bar, 0, 45)), '\xDB'), attr);
  }

 private:
  console::Console& con_;
  long count_;
  int percent_ = -1, bar_ = -1;
};

// Creates the scratch line table, open exclusive in a new area from the moment it
// exists; after a failure that the user answered with Default, this job's own line file
// makes room and the table is tried once more.
bool createLineTable(Scratch& scratch) {
  Status made = scratch.lines.create(scratchPrefix());
  if (made) return true;
  if (made.error().code == EEXIST) return false;
  const std::string path = made.error().path;
  RuntimeError failure("DBFNTX", 1004, "Erro de cria\x87\xC6o");
  failure.file(path).retry().defaultable();
  bool created = withDefaultHandler(failure, [&] { return scratch.lines.createAt(path); });
  if (!created && !fs::exists(path)) {
    (void)scratch.col1.removeAndClose();
    created = static_cast<bool>(scratch.lines.createAt(path));
  }
  return created;
}

// Step 4 of the preparation: the table filled from the merged file; the record count
// taken before the configuration record goes.
std::optional<long> loadLineTable(Scratch& scratch) {
  if (!createLineTable(scratch)) return std::nullopt;
  dbf::Table& table = *scratch.lines.table();
  const bool loaded = withDefaultHandler([&] {
    Status s = scratch.lines.fill(scratch.cols);
    if (s) return true;
    // The failing side: the merged file read, or the table written (a full disk).
    const bool reading = s.error().path == scratch.cols.path();
    RuntimeError failure("DBFNTX", reading ? 1002 : 1003, reading ? "Erro de leitura" : "Erro de grava\x87\xC6o");
    failure.file(table.path()).cause(s.error()).retry().defaultable();
    throw failure;
  });
  if (!loaded) return std::nullopt;
  if (table.recordCount() == 0) {
    if (!scratch.cols.rewind()) return std::nullopt;
    fs::FileReadBuf buffer(scratch.cols);
    std::istream in(&buffer);
    QuotedLineReader reader(in);
    std::string line;
    std::vector<std::string> lines;
    while (reader.next(line)) lines.push_back(line);
    if (!lines.empty()) refillTable(table, lines);
  }
  (void)writeTable(table, [&] { return table.flush(); });
  const long count = static_cast<long>(table.recordCount());
  (void)moveInTable(table, [&] { return table.goBottom(); });
  if (count > 0 && holdsConfigMarker(table.field(0))) dropCurrentRecord(table);
  (void)moveInTable(table, [&] { return table.goTop(); });
  return count;
}


// One print: the report named (or the caller's open report, `opened`), its scratch
// files and table, and what the preparation read.
struct PrintRun {
  const std::string& reportName;
  OpenedReport* opened;
  Scratch scratch;
  JobSettings settings;
  const TagTable& tags;
  const JobServices& job;
  long count = 0;  // the line table's records, the configuration record included
};

// The report copied through both passes into the line table and its configuration
// line read; a preparation that failed has said why and gives how the print ends.
std::optional<PrintEnd> prepare(console::Console& con, PrintRun& run) {
  Scratch& scratch = run.scratch;
  status(con, "Preparando tratamento de colunas...");
  const std::string reportPath = fs::mapPath(run.reportName);
  if (!run.opened && !fs::isFile(reportPath)) {
    say(run.job, "N\xC6o foi poss\xA1vel ler o relat\xA2rio " + cp850::shownFileName(run.reportName) + ".");
    return PrintEnd::Unreadable;
  }
  if (Status made = reserveScratch("COL1", ".TTM", scratch.col1); !made) {
    sayNoScratch(run.job, made.error());
    return PrintEnd::Failed;
  }
  Outcome<std::string> read =
      run.opened ? readOpenedReport(*run.opened, scratch.col1) : readReportFile(reportPath, scratch.col1);
  if (!read && read.error().path != scratch.col1.path()) {
    say(run.job, "N\xC6o foi poss\xA1vel ler o relat\xA2rio " + cp850::shownFileName(run.reportName) + ": " +
        read.error().why() + ".");
    return PrintEnd::Unreadable;
  }
  if (!read) {
    say(run.job, "N\xC6o foi poss\xA1vel gravar o arquivo tempor\xA0rio " + read.error().detail() + ".");
    return PrintEnd::Failed;
  }

  status(con, "Tratando colunas...                ");
  if (Status made = reserveScratch("COLS", ".TTM", scratch.cols); !made) {
    sayNoScratch(run.job, made.error());
    return PrintEnd::Failed;
  }
  if (Status merged = mergeFile(scratch.col1, scratch.cols, run.tags); !merged) {
    say(run.job, "N\xC6o foi poss\xA1vel gravar o arquivo tempor\xA0rio " + merged.error().detail() + ".");
    return PrintEnd::Failed;
  }

  status(con, "Criando arquivo tempor\xA0rio...");
  auto count = loadLineTable(scratch);
  if (!count) return PrintEnd::Failed;
  run.count = *count;
  status(con, "Testando importa\x87\x84o SDF...    ");

  status(con, "Lendo configura\x87oes do relat\xA2rio...");
  readConfigLine(read.value(), ConfigReader::Print, run.settings);
  // The tag actions and function tags reach the job through these names.
  jobvar::declare(run.settings);
  return std::nullopt;
}

// The prepared line table printed on the chosen device, and the outcome said.
PrintEnd print(console::Console& con, PrintRun& run, const std::string& device) {
  const TagTable& tags = run.tags;
  con.draw(kBoxRow, 16, std::string(45, '\xB1'), console::pairAttribute(kBoxColour));
  jobvar::set(jobvar::kPitch, normalisePitch(run.settings.pitch));

  dbf::Table& table = *run.scratch.lines.table();
  (void)table.setReadAhead(true);  // nothing read yet: nothing to write back
  Progress progress(con, run.count);
  LineSource source;
  source.next = [&](std::string& line, std::string& cont) {
    if (table.eof()) return false;
    line.assign(table.fieldView(0));
    cont.assign(table.fieldView(1));
    (void)moveInTable(table, [&] { return table.skip(); });
    return true;
  };
  source.progress = [&](long record) {
    endIfSignalled();  // the job polls no keys
    progress.show(record);
  };

  dbf::WorkAreas& areas = workAreas();
  Outcome<printing::Delivery> result = printing::Delivery{};
  if (device == kTextPrinter) {
    TextPrinterJob job(tags, run.job);
    run.scratch.removeTexts();
    jobvar::set(jobvar::kAlign, 0);
    areas.select(run.scratch.lines.area());
    runLineLoop(source, tags, job);
    if (Status sent = job.finish(); !sent) result = sent.error();
  } else {
    const int copies = std::max(1, text::toInt(run.settings.copies));
    WindowsJob job(device, run.reportName, copies, run.settings, tags, run.job);
    run.scratch.removeTexts();
    areas.select(run.scratch.lines.area());
    runLineLoop(source, tags, job);
    result = job.finish();
  }
  con.setDevice(console::Device::Screen);
  con.setScreenEcho(true);
  if (!result) say(run.job, result.error().message());
  if (result && !result.value().written.empty() && run.job.written) run.job.written(result.value());
  if (result && run.opened) run.opened->delivery = result.value();
  {
    // Printed whole: the caller deletes the report before a signal ends the program.
    EndSignalHold hold;
    con.inkey(0.7);
  }
  return result ? PrintEnd::Printed : PrintEnd::Failed;
}

// The interpreter's work; `opened` is the caller's open report, or null to open it by
// its name.
PrintEnd printReport(const std::string& reportName, OpenedReport* opened, const Value& outputSwitch,
                     const Value& mode, const Value& pitchSwitch, const Value& options, const TagTable& tags,
                     const JobServices& job) {
  RoutineFrame frame("IMP_TXT");
  console::Console& con = console::current();
  CallerState caller(con, workAreas(), CallerState::Screen::Restored);
  PrintRun run{reportName, opened, {}, defaultSettings(pitchSwitch.asText(), ConfigReader::Print), tags, job};
  readPrintOptions(options, run.settings);

  TRJANELA(Value(16), Value(15), Value(18), Value(65), Value(std::string(kBoxColour)), Value(), windowShadow());
  con.inkey(0.5);
  if (std::optional<PrintEnd> failed = prepare(con, run)) return *failed;

  const std::string device = job.selectDevice(job, outputSwitch.asText(), mode);
  if (device == kCancelled) return PrintEnd::Cancelled;
  return print(con, run, device);
}

// A job that ended alone has said why; its report stays.
PrintEnd endedAlone(const std::function<PrintEnd()>& job) {
  try {
    return job();
  } catch (const JobEnded&) {
    return PrintEnd::Failed;
  }
}

}  // namespace

PrintEnd IMP_TXT(const Value& report, const Value& outputSwitch, const Value& mode, const Value& pitchSwitch,
                 const Value& options, const Value&, const TagTable& tags, const JobServices& job) {
  return endedAlone(
      [&] { return printReport(report.asText(), nullptr, outputSwitch, mode, pitchSwitch, options, tags, job); });
}

PrintEnd IMP_TXT(OpenedReport& report, const Value& outputSwitch, const Value& mode, const Value& pitchSwitch,
                 const Value& options, const TagTable& tags, const JobServices& job) {
  return endedAlone(
      [&] { return printReport(report.file.path(), &report, outputSwitch, mode, pitchSwitch, options, tags, job); });
}

TagTable callersTagTable() { return TagTable::build(vars::lookup("CSTDCHAR").value_or(Value("255")).asText()); }

void registerImpTxt(const JobServices& job) {
  Routines::add("IMP_TXT", [job](std::vector<Value>& args) {
    const auto at = [&](std::size_t i) { return argAt(args, i); };
    return Value(IMP_TXT(at(0), at(1), at(2), at(3), at(4), at(5), callersTagTable(), job) == PrintEnd::Printed);
  });
}

}  // namespace tavro::engine
