/*
 * Turns a report written in spreadsheet tags into a workbook, then previews, prints or keeps it as
 * the output switch says. IMP_XLS loads the report into a scratch table, takes the configuration
 * line off its end, starts the application, feeds the remaining lines to the tag loop and saves
 * the workbook before any output. Files are deleted last, and only once the output block has run
 * to its end. ACTIVEPRN finds the printer for the "/P:" switch. Printers, dialogs, messages and
 * the application come through XlsServices, so callers can replace them.
 */
#include "spreadsheet/imp_xls.h"

#include <cerrno>

#include "console/colour.h"
#include "console/console.h"
#include "console/widget_choice.h"
#include "console/window.h"
#include "engine/job/caller_state.h"
#include "engine/job/job_settings.h"
#include "engine/job/scratch_table.h"
#include "engine/preparation/report_preparation.h"
#include "frontend/printer_chooser.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "runtime/end_signals.h"
#include "runtime/error.h"
#include "runtime/table_io.h"
#include "runtime/tables.h"
#include "runtime/text.h"
#include "runtime/variables.h"
#include "spreadsheet/excel_object.h"
#include "spreadsheet/sheet_tags.h"

namespace tavro::spreadsheet {
namespace {

using Args = std::vector<Value>;
constexpr std::string_view kBoxColour = "W+/G";

// A value that is no object raises an error carrying the member's name, before anything is asked
// of it. The set and call helpers below keep the same rule.
Value get(const Value& obj, const char* member) {
  if (!obj.isObject()) throw RuntimeError("EXCEL", 4, "Objeto esperado").operation(member);
  return obj.asObject()->get(member);
}
void set(const Value& obj, const char* member, const Value& value) {
  if (!obj.isObject()) throw RuntimeError("EXCEL", 4, "Objeto esperado").operation(member);
  obj.asObject()->set(member, value);
}
Value call(const Value& obj, const char* member, Args args = {}) {
  if (!obj.isObject()) throw RuntimeError("EXCEL", 4, "Objeto esperado").operation(member);
  return obj.asObject()->call(member, args);
}

// Made new and kept open through the descriptor that made it; a table that could not
// be made whole is not left behind.
dbf::Table& openLineTable(engine::ScratchTable& lines) {
  const std::string prefix = engine::scratchPrefix();
  if (Status made = lines.create(prefix); !made) {
    RuntimeError failure("DBFNTX", 1004, "Erro de cria\x87\xC6o");
    // Every number drawn was taken: no file to name but the family.
    if (made.error().code == EEXIST) throw failure.file(prefix + "TELA");
    throw failure.cause(made.error()).file(made.error().path);
  }
  return *lines.table();
}

// Import and re-wrap check; gives whether the report could be read.
bool loadReport(engine::ScratchTable& lines, const std::string& reportName) {
  dbf::Table& table = *lines.table();
  const std::string path = fs::mapPath(reportName);
  // Set at the very end of the block, so an error answered with Default leaves it false and the
  // caller knows the report was not read.
  bool read = false;
  withDefaultHandler([&] {
    if (!fs::isFile(path)) throw RuntimeError("DBFNTX", 1002, "Erro de abertura").file(reportName).retry().defaultable();
    if (Status s = lines.fill(path); !s) {
      // The failing side: the report read, or the table written (a full disk).
      if (s.error().path == table.path())
        throw RuntimeError("DBFNTX", 1003, "Erro de grava\x87\xC6o").cause(s.error()).file(table.path()).retry().defaultable();
      throw RuntimeError("DBFNTX", 1002, "Erro de leitura").cause(s.error()).file(reportName).retry().defaultable();
    }
    read = true;
  });
  // A load that broke off may have left some records; emptying the table makes the tag loop see
  // none, and the workbook comes out empty instead of half filled.
  if (!read) {
    (void)writeTable(table, [&] { return table.zap(); });
    return false;
  }
  Outcome<std::string> whole = fs::readFile(path, static_cast<std::size_t>(1) << 31);
  if (!whole) throw RuntimeError("DBFNTX", 1002, "Erro de leitura").cause(whole.error()).file(reportName);
  // The first load and the wrapping can disagree on the number of lines. A line of 250 characters,
  // a blank and an 18-character tag is one record at first but two wrapped lines, so the table is
  // filled again from the wrapped text.
  if (wrappedLineCount(whole.value()) != table.recordCount()) refillTable(table, wrappedLines(whole.value()));
  return true;
}

// The configuration line, taken out of the table when its last record holds one.
std::string takeConfigLine(dbf::Table& table) {
  // Stays empty when there is no configuration line. The table is moved back to its first record
  // before the return, because the tag loop reads on from where the table stands.
  std::string line;
  (void)moveInTable(table, [&] { return table.goBottom(); });
  if (table.recordCount() > 0) {
    // Put in capitals before the marker is looked for, and handed back in capitals too.
    std::string last = text::upper(table.field(0));
    if (engine::holdsConfigMarker(last)) {
      // Without this the tag loop would read the settings as one more line of the report.
      dropCurrentRecord(table);
      line = last;
    }
  }
  (void)moveInTable(table, [&] { return table.goTop(); });
  return line;
}

// Takes the number out of a pitch text: "/17CPI" loses its slash and "CPI" and gives 17. An empty
// text, "NIL" or one starting with 0 falls back to 10, so "/0CPI" gives 10.
double sheetFontSize(std::string pitch) {
  std::string t;
  for (char c : pitch)
    if (c != '/') t += c;
  for (auto at = t.find("CPI"); at != std::string::npos; at = t.find("CPI")) t.erase(at, 3);
  if (t.empty() || t.starts_with("NIL") || t.starts_with("0")) t = "10";
  return numberOfText(t);
}

void pageSetup(const Value& sheet, const engine::JobSettings& s) {
  const Value page = get(sheet, "PageSetup");
  // Written for landscape alone; otherwise the sheet keeps the orientation it started with.
  if (s.landscape) set(page, "Orientation", Value(2));
  set(page, "Draft", Value(s.quality == 2));
  set(page, "PaperSize", Value(s.paper));
  set(page, "LeftMargin", Value(s.left));
  set(page, "RightMargin", Value(s.right));
  set(page, "TopMargin", Value(s.top));
  set(page, "BottomMargin", Value(s.bottom));
  set(page, "HeaderMargin", Value(0));
  set(page, "FooterMargin", Value(0));
}

// Tried in this order after the port the printer itself reports, which makes 18 tries for one
// printer.
constexpr const char* kNetworkPorts[] = {"Ne00:", "Ne01:", "Ne02:", "Ne03:", "Ne04:", "Ne05:",
                                         "Ne06:", "Ne07:", "Ne08:", "Ne09:", "Ne10:", "Ne11:",
                                         "Ne12:", "Ne13:", "Ne14:", "Ne15:", "Ne16:"};

bool installed(const std::string& name, const XlsServices& services) {
  for (const std::string& n : services.printers().names())
    if (text::upper(n) == text::upper(name)) return true;
  return false;
}

void printOnChosen(const Value& app, const Value& sheet, const std::string& outputSwitch, double copies,
                   const XlsServices& services) {
  // Cuts off the three characters of "/P:", so "/P:LPT" asks for "LPT". A bare "/P:" passes an
  // empty value, which lets the user choose from the list.
  const Value chosen = ACTIVEPRN(outputSwitch.size() > 3 ? Value(outputSwitch.substr(3)) : Value(), services);
  set(app, "Visible", Value(false));
  // The text "-1" instead of an array means no printer was chosen: nothing is printed and the
  // application is just closed.
  if (chosen.isArray()) {
    const Array& pair = *chosen.asArray();
    const std::string name = pair.at(0).asText();
    std::vector<std::string> ports{pair.at(1).asText()};
    ports.insert(ports.end(), std::begin(kNetworkPorts), std::end(kNetworkPorts));
    bool accepted = false;
    for (const std::string& port : ports) {
      // Assumed true before each try, because the second function given to guarded is what reports
      // a refusal. The first port that raises none ends the loop.
      accepted = true;
      guarded([&] { set(app, "ActivePrinter", Value(name + " em " + port)); }, [&] { accepted = false; });
      if (accepted) break;
    }
    // Only a printer that is not installed leaves the print to the current one; an
    // installed printer that takes no job is a print that failed.
    if (!accepted && installed(name, services))
      throw RuntimeError("EXCEL", 4, "Impress\xC6o falhou: a impressora " + name + " n\xC6o aceita trabalhos")
          .operation("PRINTOUT");
    // The first two arguments stay empty and the number of copies is the third, so the whole sheet
    // is printed.
    call(sheet, "PrintOut", {Value(), Value(), Value(copies)});
  }
  call(app, "Quit");
}

void removeFile(const std::string& path) {
  if (!path.empty()) (void)fs::remove(fs::mapPath(path));
}

}  // namespace

XlsServices libraryXls() {
  return {
      [](const printing::DocumentWritten& written) { return Value(createExcelApplication(written)); },
      [](const std::string& text) { console::choiceBox(text, {"OK"}); },
      []() -> printing::Printers& {
        // Static, because the caller gets a reference that has to stay valid after this function
        // returns. The dialogs below are kept the same way.
        static printing::SystemPrinters printers;
        return printers;
      },
      []() -> frontend::ChooserDialogs& {
        static std::unique_ptr<frontend::ChooserDialogs> dialogs = frontend::consoleDialogs();
        return *dialogs;
      },
      {},
  };
}

namespace {

// Calls `take` with each wrapped line.
template <class Take>
void wrapLines(std::string_view report, Take&& take) {
  // Drops one end-of-file mark at most; a second one before it stays as text.
  if (!report.empty() && report.back() == '\x1A') report.remove_suffix(1);
  std::size_t pos = 0;
  std::string line;
  while (pos < report.size()) {
    const std::size_t end = report.find("\r\n", pos);
    const std::string_view para = report.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    line.clear();
    for (char c : para) {
      // Fills up to the next multiple of 4: three blanks after one character, four when the line
      // already ends on a multiple.
      if (c == '\t') line.append(4 - line.size() % 4, ' ');
      else line += c;
    }
    std::size_t from = 0;
    while (line.size() - from > engine::kLineWidth) {
      // Looks for the last blank within the next kLineWidth characters. The search runs back to
      // the start of the line, so it can meet a blank that belongs to a piece already taken; that
      // one is turned down below by comparing it with from.
      std::size_t cut = line.find_last_of(' ', from + engine::kLineWidth - 1);
      // The blank stays at the end of the piece before it: 200 letters, a blank and 100 letters
      // give pieces of 201 and 100. With no blank to use, the cut is at full width, so 300 letters
      // give 254 and 46. Either way the cut lies past from, and the loop moves on.
      cut = cut == std::string::npos || cut < from ? from + engine::kLineWidth : cut + 1;
      take(std::string_view(line).substr(from, cut - from));
      from = cut;
    }
    // Also runs for an empty paragraph, so a blank line in the report counts as a line.
    take(std::string_view(line).substr(from));
    if (end == std::string_view::npos) break;
    // A CR LF at the very end brings pos to the report's size and ends the loop without an extra
    // empty line.
    pos = end + 2;
  }
}

}  // namespace

std::vector<std::string> wrappedLines(std::string_view report) {
  std::vector<std::string> out;
  wrapLines(report, [&](std::string_view l) { out.emplace_back(l); });
  return out;
}

std::size_t wrappedLineCount(std::string_view report) {
  std::size_t n = 0;
  wrapLines(report, [&](std::string_view) { ++n; });
  return n;
}

std::string workbookPath(const std::string& report) {
  const auto [folder, name] = fs::splitFolder(report);
  // The first dot of the name decides, so "rel.tar.txt" becomes "rel.XLS". The folder was split
  // off before, so a dot in it, as in "/tmp/v1.2/rel", is not taken for an extension.
  const auto dot = name.find('.');
  std::string path = folder + (dot == std::string::npos ? name + "." : name.substr(0, dot + 1)) + "XLS";
  std::string mapped = fs::mapPath(path);
  if (!mapped.starts_with("/")) mapped = fs::currentFolder() + "/" + mapped;
  return mapped;
}

Value ACTIVEPRN(const Value& given) { return ACTIVEPRN(given, libraryXls()); }

Value ACTIVEPRN(const Value& given, const XlsServices& services) {
  RoutineFrame frame("ACTIVEPRN");
  printing::Printers& printers = services.printers();
  console::Console& con = console::current();
  const std::vector<std::string> names = printers.names();
  const std::vector<printing::PrinterEntry> details = printers.details();
  // The port given back when a name is not found among the printers.
  std::string port = "LPT1";
  // Kept so that every way out of this function can put the screen back as it was.
  const std::string screen = con.save();
  auto portOf = [&](const std::string& name) {
    for (const auto& d : details)
      if (text::upper(d.name) == text::upper(name)) return d.port;
    return port;
  };
  if (names.empty()) {
    services.message("Nenhuma impressora instalada - Nao pode continuar");
    con.restore(screen);
    return Value(std::string("-1"));
  }
  std::string name = given.asText();
  // A name given as text is returned as typed, even when no printer has it; the search finds just
  // its port. That is why printOnChosen asks afterwards whether the printer is installed.
  if (!given.isEmpty() && given.isText()) {
    for (const std::string& n : names)
      if (text::upper(n) == text::upper(name)) {
        port = portOf(n);
        break;
      }
  } else {
    std::optional<std::string> chosen = frontend::printerListWindow(names, services.dialogs());
    if (!chosen) {
      con.restore(screen);
      // The same answer as for an empty printer list, so callers need to test for one value.
      return Value(std::string("-1"));
    }
    name = *chosen;
    port = portOf(name);
  }
  con.restore(screen);
  return Value::array({Value(name), Value(port)});
}

XlsOutcome IMP_XLS(const Value& report, const Value& outputSwitch, const Value& mode, const Value& pitchSwitch,
                   const Value& options, const Value& copies) {
  return IMP_XLS(report, outputSwitch, mode, pitchSwitch, options, copies, libraryXls());
}

XlsOutcome IMP_XLS(const Value& report, const Value& outputSwitchValue, const Value&, const Value& pitchSwitch,
                   const Value& options, const Value&, const XlsServices& services) {
  RoutineFrame frame("IMP_XLS");
  // Called directly, without the entry that declares them.
  if (!vars::exists("NOMEXXX")) vars::declarePublic("NOMEXXX");
  // Declared only when missing, so variables the caller already has are the ones assigned below.
  for (const char* name : {"OEXCEL", "OAS"})
    if (!vars::exists(name)) vars::declarePrivate(name);
  console::Console& con = console::current();
  dbf::WorkAreas& areas = workAreas();
  const std::string reportName = report.asText();
  const std::string outputSwitch = outputSwitchValue.asText();
  const std::string upperSwitch = text::upper(outputSwitch);

  // Settings are built in layers: defaults from the pitch switch, then the options, then the
  // configuration line further down. The later reading wins, so "[17CPI]" in the report replaces a
  // "/10CPI" switch.
  engine::JobSettings settings = engine::defaultSettings(pitchSwitch.asText(), engine::ConfigReader::Spreadsheet);
  engine::readPrintOptions(options, settings);

  engine::CallerState caller(con, areas, engine::CallerState::Screen::Left);
  engine::ScratchTable lines("TXT", engine::lineTableFields());
  dbf::Table& table = openLineTable(lines);
  const bool reportRead = loadReport(lines, reportName);
  const std::string configLine = takeConfigLine(table);

  TRJANELA(Value(14), Value(15), Value(16), Value(65), Value(std::string(kBoxColour)), Value(), windowShadow());
  con.inkey(0.5);
  const unsigned char attr = console::pairAttribute(kBoxColour);
  // The shaded bar shows the work as begun; the same place is drawn solid with "Ok" once the tags
  // are done.
  con.draw(15, 35, std::string(10, '\xB1'), attr);

  engine::readConfigLine(configLine, engine::ConfigReader::Spreadsheet, settings);

  // A failure here ends the run before a workbook exists, and the report is left alone.
  Outcome<Value> started = startApplication([&] { return services.startApplication(services.written); });
  if (!started) {
    services.message("ERRO! Excel n\xC6o dispon\xA1vel. [" + started.error().text + "]");
    return XlsOutcome::NotStarted;
  }
  const Value app = started.value();
  vars::assign("OEXCEL", app);

  const std::string path = workbookPath(reportName);
  // The block below sets delivered as its last step, so an error on the way leaves it false and
  // neither file is deleted.
  bool delivered = false, noOutput = false;
  withDefaultHandler([&] {
    call(get(app, "Workbooks"), "Add");
    const Value sheet = get(app, "ActiveSheet");
    vars::assign("OAS", sheet);
    pageSetup(sheet, settings);
    set(get(call(sheet, "Cells"), "Font"), "Size", Value(sheetFontSize(settings.pitch)));

    areas.select(lines.area());
    runTagLoop(
        [&](std::string& line) {
          // The line is copied out before the table moves on, since the field is read from the
          // current record.
          if (table.eof()) return false;
          line = table.field(0);
          (void)moveInTable(table, [&] { return table.skip(); });
          return true;
        },
        sheet);

    con.draw(15, 35, std::string(10, '\xDB') + " Ok", attr);
    con.inkey(0.1);

    vars::assign("NOMEXXX", Value(path));
    set(app, "DisplayAlerts", Value(false));
    // Saved before any output, so the workbook is still there when printing fails.
    call(get(app, "ActiveWorkbook"), "SaveAs", {Value(path)});

    // Settings with fewer than one copy still print one.
    const double copies = std::max(1.0, settings.copies);
    // "/V" previews, as the syntax help says.
    if (outputSwitch.empty() || outputSwitch.starts_with("NIL") || upperSwitch == "/V") {
      set(app, "Visible", Value(true));
      // The one mode that does not quit the application: the user is still looking at the sheet.
      call(sheet, "PrintPreview");
    } else if (upperSwitch == "/P") {
      set(app, "Visible", Value(false));
      call(sheet, "PrintOut", {Value(), Value(), Value(copies)});
      call(app, "Quit");
    } else if (upperSwitch.starts_with("/P:")) {
      // Passes the switch as typed and not in capitals, so the printer name keeps its own letters.
      printOnChosen(app, sheet, outputSwitch, copies, services);
    } else if (upperSwitch.starts_with("/A")) {
      set(app, "Visible", Value(false));
      call(app, "Quit");
    } else {
      set(app, "Visible", Value(false));
      call(app, "Quit");
      noOutput = true;
    }
    delivered = true;
  });

  // What was delivered whole goes, even when a signal ends the program meanwhile.
  EndSignalHold hold;
  caller.restore();
  lines.drop();
  con.inkey(0.1);
  // Comes before the deletions, so both the report and the saved workbook remain.
  if (upperSwitch.starts_with("/A")) return XlsOutcome::Kept;
  // A switch that chose nothing loses nothing: the user is told, both files stay.
  if (noOutput) {
    services.message("A sa\xA1" "da " + outputSwitch + " n\xC6o escolhe nenhuma sa\xA1" "da: " + reportName + " e " +
                     path + " mantidos");
    return XlsOutcome::NoOutput;
  }
  // A report that could not be read stays for the user to look at.
  if (delivered && reportRead) removeFile(reportName);
  // The workbook path was already mapped when it was built, unlike the report name, which
  // removeFile maps first.
  if (delivered) (void)fs::remove(path);
  return XlsOutcome::Delivered;
}

}  // namespace tavro::spreadsheet
