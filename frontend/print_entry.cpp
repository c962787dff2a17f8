#include "frontend/print_entry.h"

#include <sys/stat.h>
#include <unistd.h>

#include "console/console.h"
#include "engine/job/job_services.h"
#include "engine/tags/tag_table.h"
#include "platform/codepage/cp850.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "runtime/dates.h"
#include "runtime/end_signals.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "runtime/variables.h"

namespace tavro {
namespace frontend {
namespace {

bool digitsOnly(std::string_view s) {
  // An empty text is refused, so a scratch name without a number, such as TEMP.DBF, does not
  // qualify.
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Command-line words arrive as text, so "50" and 50 must give the same number.
double numberOf(const Value& v) { return v.isText() ? text::numericValue(v.asText()) : v.asNumber(); }

// The report goes unless it is read-only (no write permission bit).
void deleteReport(const std::string& file) {
  struct stat st {};
  const std::string path = fs::mapPath(file);
  // Unlinking depends on the folder's permissions, not the file's, so the mode test is what spares
  // a read-only report. One write bit, for owner, group or others, is enough to allow deletion,
  // and anything but a regular file stays.
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222)) ::unlink(path.c_str());
}

// The screen mode from parameters 9 and 10 (step 5), then 25 x 80 for the spooler's
// calls (step 7).
void setScreenMode(const std::vector<Value>& params) {
  // Parameters are counted from 1 here, and one beyond the end of the list reads as NIL.
  auto at = [&](std::size_t n) { return n <= params.size() ? params[n - 1] : Value(); };
  const Value rows = at(9), cols = at(10);
  console::Console& con = console::current();
  // A size below one cell is no screen mode: the mode stays.
  auto set = [&](int r, int c) {
    if (r >= 1 && c >= 1) con.setMode(r, c);
  };
  // Rows alone are paired with 80 columns, so a ninth parameter of 50 gives 50 x 80; columns
  // without rows change nothing.
  if (!rows.isEmpty() && !cols.isEmpty()) set(text::toInt(numberOf(rows)), text::toInt(numberOf(cols)));
  else if (!rows.isEmpty()) set(text::toInt(numberOf(rows)), 80);
  const Value file = at(1);
  // This comes last so that it overrides a size asked for above when the call has no parameters or
  // names a spool target.
  if (params.empty() || (file.isText() && isSpoolTarget(file.asText()))) con.setMode(25, 80);
}

}  // namespace

std::vector<std::string> syntaxHelp() {
  return {
      std::string("TAVRO v") + kVersion + " - Sistema de Impressao Tavrense.",
      "",
      "SINTAXE: TAVRO [arquivo | mascara | @script] [saida] [impressora] [cpi] [/S]",
      "Onde:",
      "arquivo|mascara|@script =  nome, mascara ou arquivo de script =>STAND ALONE",
      "saida      = /P para imprimir",
      "             /V para visualizar",
      "impressora = 1 imprime na impressora padrao",
      "             0 escolhe a impressora de uma lista",
      "             2 escolhe a impressora WINDOWS de uma lista",
      "             3 escolhe a impressora MATRICIAL/LPT1 de uma lista",
      "             4 Detecta automaticamente uma MATRICIAL e imprime na LPT1",
      "cpi        = /10CPI",
      "             /12CPI",
      "             /17CPI",
      "             /20CPI",
      "/S         = Executa sem pedir confirmacao",
      "",
      "Exemplos: ",
      "         TAVRO teste.txt /p 0 /20cpi",
      "         TAVRO *.txt /p 1 /10cpi",
      "         TAVRO *.txt /p 1 /10cpi /S",
      "         TAVRO /S",
  };
}

bool isLeftoverScratch(std::string_view given) {
  // Letter case is ignored, as the wildcard delete ignores it.
  const std::string upper = text::upper(given);
  // The view needs the named string above to stay alive; a view of the temporary from text::upper
  // would dangle.
  const std::string_view name = upper;
  for (std::string_view stem : {"TEMP", "TELA", "COL1", "COLS"}) {
    if (!name.starts_with(stem)) continue;
    // The four stems are each four letters long, so the rest begins at the same offset for any of
    // them.
    std::string_view rest = name.substr(4);
    std::size_t dot = rest.find('.');
    // Everything between stem and first dot must be digits: TEMP12.DBF passes, TEMPLATE.DBF does
    // not.
    if (dot == std::string_view::npos || !digitsOnly(rest.substr(0, dot))) continue;
    std::string_view ext = rest.substr(dot);
    if (stem.starts_with("COL")) {
      // The dot's offset is also the number of digits, so this admits one to four: COL10001.TTM is
      // the stem COL1 with 0001 and passes, while a fifth digit rules the name out.
      if (dot <= 4 && ext == ".TTM") return true;
      continue;
    }
    // An index file counts only with the TEMP stem: TEMP3.CDX matches, TELA3.CDX does not.
    if (ext == ".DBF" || (stem == "TEMP" && ext == ".CDX")) return true;
  }
  return false;
}

int removeLeftoverScratch(std::string_view keep) {
  struct stat kept {};
  const bool keeping = !keep.empty() && ::stat(fs::mapPath(keep).c_str(), &kept) == 0;
  int removed = 0;
  for (const char* mask : {"TEMP*.*", "TELA*.DBF", "COL1*.TTM", "COLS*.TTM"}) {
    Outcome<std::vector<std::string>> names = fs::list(mask);
    for (const std::string& name : names.valueOr({}))
      if (isLeftoverScratch(name)) {
        struct stat st {};
        if (keeping && ::stat(name.c_str(), &st) == 0 && st.st_dev == kept.st_dev && st.st_ino == kept.st_ino)
          continue;
        // The exact name as its own mask: it holds no wildcard, and the guarded delete
        // skips read-only files and files another process holds.
        Outcome<int> done = fs::removeMatching(name);
        removed += done.valueOr(0);
      }
  }
  return removed;
}

}  // namespace frontend

std::vector<Value> entryParameters(const std::vector<std::string>& words) {
  std::vector<Value> params;
  // Every word stays text, even one that looks like a number; the conversion is left to the code
  // that reads the parameter.
  for (const std::string& w : words) params.emplace_back(w);
  return params;
}

bool TAVRO(const std::vector<Value>& params, const frontend::EntryServices& services) {
  using namespace frontend;
  RoutineFrame frame("TAVRO");
  vars::assign("CVERSAO", Value(std::string(kVersion)));
  vars::assign("LSOMBRA", Value(true));
  for (const char* name : {"NOMEXXX", "AESTILO", "CSTDCHAR"}) vars::declarePublic(name);
  const std::string charset = fs::getEnv("STDCHARSET");
  vars::assign("CSTDCHAR", Value(text::isBlank(charset) ? std::string("255") : charset));

  const std::string savedFormat = dates::format();
  // The date format reads its letters in any case.
  const bool fourDigitYears = text::upper(savedFormat).find("YYYY") != std::string::npos;
  dates::setFormat(fourDigitYears ? "dd/mm/yyyy" : "dd/mm/yy");
  setScreenMode(params);
  vars::assign("XTEMP", Value(std::string()));
  removeLeftoverScratch(!params.empty() && params[0].isText() ? std::string_view(params[0].asText()) : std::string_view());

  EntryCall call = withDefaultHandler([&] { return normaliseEntry(params); });
  // Built once: the tag actions see it in AESTILO, the print uses it as it stands.
  const engine::TagTable tags = engine::TagTable::build(vars::lookup("CSTDCHAR")->asText());
  vars::assign("AESTILO", tags.toValue());

  if (call.road == Road::Help) {
    services.help(syntaxHelp());
    endProgram(0);
  }
  vars::assign("NSTDALN", Value(0));
  if (call.road == Road::Spooler) {
    services.spooler(call, services);
    endProgram(0);
  }
  const Value request = printRequest(call);
  vars::assign("AIMPTXT", request);

  bool consumed = true;
  if (call.road == Road::Print) {
    engine::PrintEnd outcome = services.print(Value(call.file), Value(call.outputSwitch), Value(call.mode),
                                              Value(call.pitch), call.options, call.copies, tags, services.job);
    // A report that could not be read or printed stays, so nothing is lost; the
    // interpreter has told the user why.
    consumed = outcome == engine::PrintEnd::Printed || outcome == engine::PrintEnd::Cancelled;
    // A printer choice cancelled because the input ended was nobody's choice: the
    // report stays, and the user learns where it is.
    if (outcome == engine::PrintEnd::Cancelled && console::current().inputRanOut()) {
      consumed = false;
      engine::tell(services.job, {"Nenhuma impressora escolhida - relat\xA2rio mantido: " + cp850::shownFileName(call.file)});
    }
  } else {
    consumed = services.view(Value(call.file), Value(call.outputSwitch), request, services, tags);
  }
  {
    // A report printed whole goes, even when a signal ends the program meanwhile.
    EndSignalHold hold;
    console::current().inkey(0.1);
    if (consumed) deleteReport(call.file);
  }
  endIfSignalled();
  dates::setFormat(savedFormat);
  return consumed;
}

}  // namespace tavro
