/*
 * Finds a character printer's record in the shared printer table and points the printer channel at
 * its port or at a new spool file. chooseTextPrinter runs the whole path: table present, work area
 * selected, record found, port rule applied, caller's area restored. Opening the table and
 * creating the spool file run inside withDefaultHandler, so a thrown failure can be retried or
 * given up with an empty result.
 */
#include "engine/job/printer_table.h"

#include "console/console.h"
#include "console/printer_channel.h"
#include "console/scratch_number.h"
#include "engine/job/scratch_table.h"
#include "platform/fs/files.h"
#include "runtime/error.h"
#include "runtime/tables.h"
#include "runtime/text.h"
#include "runtime/variables.h"

namespace tavro {

namespace {

// Spool names come from RAN(99999); this many taken names in a row means the folder is
// full of them, and asking again beats drawing forever.
constexpr int kSpoolAttempts = 1000;

}  // namespace

double selectionMode(const Value& mode) {
  if (mode.isNumber()) return mode.asNumber();
  if (mode.isText()) return text::numericValue(mode.asText());
  return 0;
}

bool printerTableExists() { return fs::isFile(kPrinterTableFile); }

bool selectPrinterTable() {
  dbf::WorkAreas& areas = workAreas();
  if (areas.select(kPrinterAlias)) return true;
  int before = areas.current();
  bool opened = withDefaultHandler([&] {
    Status status = areas.useNew(kPrinterTableFile, kPrinterAlias, dbf::OpenMode::Shared);
    if (status) return true;
    // Done before the failure is examined, so the error handler and a retry both start from the
    // caller's area.
    areas.select(before);
    if (status.error().sharingViolation()) {
      setNetworkError(true);
      return false;
    }
    RuntimeError failure("DBFNTX", 1001, "Erro de abertura");
    failure.cause(status.error()).file(std::string(kPrinterTableFile)).retry().defaultable();
    throw failure;
  });
  if (!opened) areas.select(before);
  return opened;
}

bool findPrinter(std::string_view name) {
  dbf::Table* table = workAreas().table(kPrinterAlias);
  if (!table) return false;
  int field = table->fieldIndex("IMPRESS");
  // A table without the IMPRESS field counts as holding no match, and so does one where goTop
  // fails.
  if (field < 0 || !table->goTop()) return false;
  for (; !table->eof(); ) {
    if (text::beginsWith(table->field(field), name)) return true;
    if (!table->skip(1)) return false;
  }
  return false;
}

std::string printerLookupName(std::string_view windowsName) {
  std::size_t paren = windowsName.find('(');
  // Trimming applies to the cut name alone: "EPSON LX-300 (Copy 2)" gives "EPSON LX-300", while a
  // name without a parenthesis keeps its trailing blanks, which count in findPrinter.
  if (paren == std::string_view::npos || paren == 0) return std::string(windowsName);
  return text::allTrim(windowsName.substr(0, paren));
}

KeepWorkArea::KeepWorkArea() : area_(workAreas().current()) {}
KeepWorkArea::~KeepWorkArea() { workAreas().select(area_); }

bool chooseTextPrinter(std::string_view name, std::string_view port, std::string_view receiver) {
  if (!printerTableExists()) return false;
  // Must come before selectPrinterTable, which changes the current area. The destructor restores
  // it on each return and on a throw.
  KeepWorkArea keep;
  if (!selectPrinterTable() || !findPrinter(name)) return false;
  applyPortRule(port, receiver);
  return true;
}

std::string createSpoolFile() {
  std::string prefix = engine::scratchPrefix();
  return withDefaultHandler([&]() -> std::string {
    // The channel keeps the creating descriptor: the name is never opened again.
    Outcome<std::string> made = console::current().printer().createScratch(
        [&] { return prefix + "USB" + text::numberText(RAN(99999)) + ".TTM"; }, kSpoolAttempts);
    if (made) return made.value();
    RuntimeError failure("TERM", 2013, "Erro de cria\x87\xC6o");
    failure.cause(made.error()).file(prefix + "USB*.TTM").retry().defaultable();
    throw failure;
  });
}

std::string applyPortRule(std::string_view port, std::string_view receiver) {
  // substr accepts a port shorter than three characters, which then simply does not match and
  // spools.
  if (port.substr(0, 3) == "LPT") {
    console::setPrinterFile(port);
  } else {
    // Without a spool file nothing may go on into the previous printer file.
    if (createSpoolFile().empty()) console::setPrinterFile("");
    vars::assign("NOMEXXX", std::string(receiver));
  }
  // Asks the channel, because its name can differ from what was requested, as after an empty file
  // name.
  return console::current().printer().name();
}

}  // namespace tavro
